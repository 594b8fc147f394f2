#pragma once
// UnitInfo: a weapon as the scene needs it, made in the editor (content) and joined to the
// catalogue's GunSubInfo on gunId. Nothing in the system writes these values.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"

namespace game {

struct UnitInfo {
    // Looks up the catalogue entry; the id stored on unlock and sent in analytics events.
    std::string gunId;
    // Full energy of a stun gun; firearms take their magazine size from the catalogue.
    std::int32_t bulletTape = 0;
    // Seconds between shots, handed to the input component as its cooldown on pick.
    float delayShoot = 0;
    // Read by nothing: locks come from the remote lock lists.
    bool isLock = false;
    // The resource of the shot sound of a firearm, or of the looped crackle of a stun gun: read
    // when the weapon is taken in hand (the browser fetches it only then).
    std::string gunSoundName;
    // The resources of the pictures the weapon shows in hand, read when it is taken in hand: the
    // list asks for them and for the sound ahead, and a pick waits until all are in.
    std::vector<std::string> handPictures;
    // The list icon, also shown in the information pop-up and on the free-unlock panel.
    std::shared_ptr<engine::Sprite> iconUnit;
    // The template instantiated on pick; its root carries a Gun or StunGun component.
    engine::Ref<engine::GameObject> UnitPrefab;
};

}  // namespace game
