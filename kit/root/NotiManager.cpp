#include "kit/root/NotiManager.h"

namespace ZELK {

void NotiManager::Awake() {
    instant = this;
    game::Debug::SetPanelFinder([]() -> game::Debug::Panel* { return Instant(); });
    Context = GetComponentInChildren<engine::Text>(true);
}

void NotiManager::Log(const std::string& S) {
    // A panel built without a text element shows nothing; the line is in the engine log
    // already, and logging must never fail the caller.
    if (!Context) return;
    Context->text += '\n';
    Context->text += S;
}

}  // namespace ZELK
