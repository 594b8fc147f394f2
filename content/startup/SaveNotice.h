#pragma once
// SaveNotice: the card that tells the person their progress cannot be saved (SaveProblemNotice),
// low on the screen so that it covers neither the no-internet notice nor the weapon in hand.
#include "engine/core/GameObject.h"

namespace content {

// The notice's holder, active, as the last child of `parent`; its card is inactive.
engine::GameObject* BuildSaveNotice(engine::GameObject* parent);

}  // namespace content
