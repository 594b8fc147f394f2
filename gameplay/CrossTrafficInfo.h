#pragma once
// CrossTrafficInfo: one promoted app of the cross-promotion slot, with its two pictures (the
// wide banner form and the square tile form) and the link a tap opens.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/Sprite.h"

namespace game {

struct CrossTrafficInfo {
    // Identifier of the promoted app; nothing reads it.
    std::int32_t ctID = 0;
    // Shown in the banner form.
    std::shared_ptr<engine::Sprite> ctBannerSprite;
    // Shown in the square form.
    std::shared_ptr<engine::Sprite> ctSquareSprite;
    // Handed to the system (browser or store) when the picture is tapped.
    std::string ctLink;
};

}  // namespace game
