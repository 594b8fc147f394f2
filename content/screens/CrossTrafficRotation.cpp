#include "content/screens/CrossTrafficRotation.h"

#include "screens/UIManager.h"

namespace content {

void CrossTrafficRotation::Start() {
    _started = true;
    game::UIManager::Instance()->ChangeCrossTraffic();
}

void CrossTrafficRotation::OnEnable() {
    // The first showing waits for Start, when the scene's managers have all been created.
    if (_started) game::UIManager::Instance()->ChangeCrossTraffic();
}

}  // namespace content
