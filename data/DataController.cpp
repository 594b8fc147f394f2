/*
 * Creates the gun tables on demand; a load that throws is retried next call.
 */
#include "data/DataController.h"

namespace game {

GunInfoVO& DataController::GunInfo() {
    if (!gunInfo) gunInfo = std::make_unique<GunInfoVO>();
    return *gunInfo;
}

}  // namespace game
