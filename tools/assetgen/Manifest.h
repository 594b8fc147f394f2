#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/Raster.h"
#include "tools/assetgen/Wave.h"

namespace assetgen {

// Writes generated files under one root by resource name ("Textures/Guns/special_1_icon" becomes
// <root>/Textures/Guns/special_1_icon.png) and lists them in <root>/manifest.json, so that content
// code and tests know what exists without repeating the generator's tables.
class Manifest {
  public:
    // The points of a firearm's picture in hand the game places effects at, in that picture's
    // pixels from its top-left corner (y downwards).
    struct Part {
        std::string name;
        std::string picture;
        Box rect;  // where the part's picture lies on the picture in hand
        Vec2 pivot;
        bool behind;  // drawn before the frame rather than over it
        // The part turned on its axis step by step (rotary barrels, a cylinder), at the same
        // rectangle, to be shown in turn.
        std::vector<std::string> turns;
    };
    struct Weapon {
        std::string id;
        std::string picture;
        int width;
        int height;
        Vec2 muzzle;
        std::optional<Vec2> ejection;
        // The picture in hand without its moving parts, and the parts, back to front, all over
        // the shadow of the whole weapon.
        std::string frame;
        std::vector<Part> parts;
        // Seconds after the shot at which the action is back and home (as its shot sound has them).
        std::optional<Vec2> action;
        std::string shadow;
        // A suppressor on the muzzle: the flash is small.
        bool suppressed = false;
        // Where the frame's and the shadow's pictures lie on the picture in hand; the shadow's
        // picture may be smaller, to be drawn stretched over its rectangle.
        Box frameRect;
        Box shadowRect;
    };
    // A stun gun's picture in hand and the tips of its electrodes, in that picture's pixels.
    struct StunGun {
        std::string id;
        std::string picture;
        Vec2 electrodes[2];
    };

    explicit Manifest(std::string root);

    void AddPicture(const std::string& name, const Raster& picture);
    void AddSound(const std::string& name, const Wave& sound, bool loops);
    void AddWeapon(Weapon weapon);
    void AddStunGun(StunGun stunGun);
    void Write() const;

  private:
    struct Picture {
        std::string name;
        int width;
        int height;
    };
    struct Sound {
        std::string name;
        std::size_t samples;
        bool loops;
    };

    std::string root_;
    std::vector<Picture> pictures_;
    std::vector<Sound> sounds_;
    std::vector<Weapon> weapons_;
    std::vector<StunGun> stunGuns_;
};

}  // namespace assetgen
