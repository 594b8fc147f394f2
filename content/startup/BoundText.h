#pragma once
// BoundText: labels whose text follows a translation key of "Languages/EN" in the current
// language. Until the language manager exists they show the key itself, which reads as English.
#include <string>

#include "content/ui/Widgets.h"

namespace content {

engine::Text* MakeBoundText(engine::GameObject* parent, const std::string& name, const Placement& placement,
                            const std::string& key, int fontSize = 28,
                            engine::Color color = engine::Color::white(),
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A button whose centred label (named name + "Label") follows `key`.
engine::Button* MakeBoundButton(engine::GameObject* parent, const std::string& name,
                                const Placement& placement, const std::string& sprite, const std::string& key,
                                int fontSize = 28);

}  // namespace content
