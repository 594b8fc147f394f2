#pragma once
// The animation trigger names of the weapons.
namespace Common {

struct AnimCommand {
    static constexpr const char* Idle = "idle";
    static constexpr const char* Shoot = "shoot";
    static constexpr const char* Reload = "reload";
    // Named for completeness of the states; never sent as a trigger.
    static constexpr const char* AmmoOut = "ammoout";
};

}  // namespace Common
