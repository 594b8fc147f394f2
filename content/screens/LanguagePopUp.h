#pragma once
// LanguagePopUp: the first-run language choice, carrying the language manager. Its four
// language buttons (language_EN, language_PO, language_HI, language_SP, each showing the
// language's own name) sit side by side in _languageBtnManager in the order of LanguageName;
// confirmButton closes the pop-up. The lower part of the screen is left free for the native
// ad that the start-up glue places there on the first run.
#include "engine/core/GameObject.h"
#include "kit/localisation/LanguageManager.h"

namespace content {

// Builds the pop-up as the last child of `canvas` (a full-screen canvas).
ZELK::LanguageManager* BuildLanguagePopUp(engine::GameObject& canvas);

}  // namespace content
