#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/Arsenal.h"
#include "tools/assetgen/Figure.h"

namespace assetgen {

// Builds the side view of a firearm from its design: receiver, barrel, grip, trigger guard,
// magazine, stock, sights, muzzle device and the sci-fi extras, back to front.
class GunArt {
  public:
    explicit GunArt(const GunDesign& design);

    Figure Build();
    // The same with the rotary barrels or the revolver's cylinder turned `share` of the way
    // from one barrel or chamber to the next (0 is as Build draws them).
    Figure BuildTurned(float share);
    // The parts that turn on their axis, drawn turned by BuildTurned.
    static bool Turns(const std::string& part) { return part == "barrels" || part == "cylinder"; }

    // Where a shot leaves the weapon: the middle of the muzzle's end (of the muzzle device when it
    // has one), in drawing units.
    Vec2 MuzzlePoint() const;
    // The middle of the port spent cases are thrown from; none for revolvers, energy weapons and
    // break-open pistols.
    std::optional<Vec2> EjectionPoint() const;
    // The point a moving part turns about, in drawing units; the middle of its bounds unless the
    // drawing says otherwise (a hammer's and a trigger's pin). Valid after Build.
    Vec2 PartPivot(const std::string& part) const;

  private:
    void Stock();
    void Magazine();
    void MagazineShapes();
    void Grip();
    void TriggerGuard();
    void Barrels();
    void Receiver();
    void Forend();
    void MuzzleDevice();
    void Sights();
    void SightShapes();
    void EnergyParts();

    void Body(const Shape& shape, Rgba colour);
    void Detail(const Shape& shape, Rgba colour);
    void Shine(Vec2 a, Vec2 b, float radius);

    // Long guns, rear to front: the pistol grip, the trigger guard before it, then the magazine well.
    float LongGripX() const;
    float LongGripWidth() const;
    float LongGuardEnd() const;
    float MagazineX() const;
    float BarrelY() const;
    // Where the pieces set round an axis (barrels, chambers) lie across it, seen from the side, as
    // offsets from the axis in spacings at rest (-1, 0, 1 at rest), the back ones first.
    std::vector<float> RoundOffsets() const;
    float MuzzleX() const { return d_.bodyLength + d_.barrelLength; }
    // How far the muzzle device reaches beyond the barrel.
    float MuzzleDeviceLength() const;
    bool Glows() const { return d_.palette.glow.a > 0.0f; }
    // A double barrel hinged below the breech, and a tube-fed long gun worked by its lever.
    bool BreaksOpen() const;
    bool LeverAction() const;

    const GunDesign& d_;
    float L_;
    float H_;
    Figure figure_;
    std::map<std::string, Vec2> pivots_;
    float turn_ = 0.0f;
};

}  // namespace assetgen
