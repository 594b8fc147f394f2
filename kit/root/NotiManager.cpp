#include "kit/root/NotiManager.h"

namespace ZELK {

void NotiManager::Awake() {
    instant = this;
}

void NotiManager::Log(const std::string& S) {
    _text += '\n';
    _text += S;
}

}  // namespace ZELK
