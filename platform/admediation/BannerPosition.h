#pragma once
// BannerPosition: where on the screen the mediation SDK places a banner.
namespace platform {

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

}  // namespace platform
