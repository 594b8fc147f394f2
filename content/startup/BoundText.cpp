/*
 * Makes labels and buttons through the plain widget builders, with the key as their first text,
 * then attaches a component that ties the label to that key for translation.
 */
#include "content/startup/BoundText.h"

#include "engine/ui/Button.h"
#include "kit/localisation/LanguageChild.h"

namespace content {

namespace {

// The component sits on the label's own object, so it lives exactly as long as the text it refers
// to.
void Bind(engine::Text* label, const std::string& key) {
    auto* child = label->gameObject()->AddComponent<ZELK::LanguageChild>();
    child->_key = key;
    child->_text = label;
}

}  // namespace

engine::Text* MakeBoundText(engine::GameObject* parent, const std::string& name, const Placement& placement,
                            const std::string& key, int fontSize, engine::Color color,
                            engine::TextAnchor alignment) {
    engine::Text* label = MakeText(parent, name, placement, key, fontSize, color, alignment);
    Bind(label, key);
    return label;
}

engine::Button* MakeBoundButton(engine::GameObject* parent, const std::string& name,
                                const Placement& placement, const std::string& sprite, const std::string& key,
                                int fontSize) {
    engine::Button* button = MakeButton(parent, name, placement, sprite, key, fontSize);
    // The lookup relies on MakeButton naming its label `name` + "Label"; a change there has to be
    // made here too.
    Bind(button->gameObject()->FindChild(name + "Label")->GetComponent<engine::Text>(), key);
    return button;
}

}  // namespace content
