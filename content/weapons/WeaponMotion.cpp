#include "content/weapons/WeaponMotion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Ease;
using engine::Vector2;

// Curves are sampled into keys this often, so that the parts' positions follow the weapon's
// turn exactly at every frame.
constexpr float kBakeRate = 120.f;

// The reload sound's moments (Sounds/Effects/reload): the catch pressed, the magazine sliding
// out, the new one seated, the slide pulled back and snapping home.
constexpr float kReleaseAt = 0.04f;
constexpr float kOutAt = 0.17f;
constexpr float kSeatedAt = 0.42f;
constexpr float kRackAt = 0.66f;
constexpr float kRackedAt = 0.75f;
constexpr float kHomeAt = 0.82f;

// Degrees a lever is thrown down by, and barrels that break open tip down by.
constexpr float kLeverThrow = 38.f;
constexpr float kBreakOpen = 30.f;

// Where a firearm's pictures are, in the units of the weapon in hand (relative to its middle).
struct Geometry {
    float scale = 1;
    Vector2 centre;
    Vector2 Local(Vector2 pixel) const { return (pixel - centre) * scale; }
};

struct PartPlace {
    Vector2 centre;
    Vector2 pivot;
    Vector2 size;
};

// One object's motion: back and up in units, a turn in degrees counter-clockwise on the
// screen about its pivot, and an opacity; an empty curve leaves that channel alone.
struct Channel {
    AnimationCurve x, y, turn, alpha;
    bool Moves() const { return !x.empty() || !y.empty() || !turn.empty(); }
};

struct Motion {
    Channel weapon;
    std::map<std::string, Channel> parts;
};

float Value(const AnimationCurve& c, float t) {
    return c.empty() ? 0.f : c.Evaluate(t);
}

// Turns v by `degrees` counter-clockwise on the screen (y downwards).
Vector2 Turned(Vector2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// The weapon's shot kick: out to `amount` at `peak`, back by `end`.
AnimationCurve Kick(float peak, float amount, float end, bool snap) {
    AnimationCurve c;
    c.AddKey(0, 0, Ease::EaseOut).AddKey(peak, amount, snap ? Ease::Spring : Ease::EaseOut).AddKey(end, 0);
    return c;
}

// A slide, bolt or pump going back by `travel` and home again; with `stays`, it stays back.
AnimationCurve Cycle(float back, float home, float travel, bool stays) {
    AnimationCurve c;
    c.AddKey(0, 0, Ease::EaseOut).AddKey(back, -travel, Ease::EaseOut);
    if (!stays) c.AddKey(home, 0);
    return c;
}

AnimationCurve Held(float value) {
    return AnimationCurve::Constant(value);
}

// The box a turned rectangle reaches, gathered over several.
struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(Vector2 centre, float turn, Vector2 size) {
        for (float sx : {-0.5f, 0.5f}) {
            for (float sy : {-0.5f, 0.5f}) {
                const Vector2 p = centre + Turned({sx * size.x, sy * size.y}, turn);
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
                y1 = std::max(y1, p.y);
            }
        }
    }
    // How far to move it so that it stays inside `room`.
    Vector2 Into(engine::Rect room) const {
        auto axis = [](float low, float high, float from, float to) {
            if (low < from) return from - low;
            if (high > to) return to - high;
            return 0.f;
        };
        return {axis(x0, x1, room.x, room.xMax()), axis(y0, y1, room.y, room.yMax())};
    }
};

class Builder {
  public:
    Builder(const FirearmFamily& family, const WeaponLayout& layout, Vector2 size, engine::Rect room)
        : _family(family),
          _layout(layout),
          _recoil(RecoilOf(family)),
          _kickLength(KickLength(family)),
          _size(size),
          _room(room) {
        _geometry.scale = std::min(size.x / layout.size.x, size.y / layout.size.y);
        _geometry.centre = layout.size * 0.5f;
        for (const WeaponPart& part : layout.parts) {
            const Vector2 topLeft{part.rect.x, part.rect.y};
            const Vector2 extent{part.rect.width, part.rect.height};
            _parts[part.name] = {_geometry.Local(topLeft + extent * 0.5f), _geometry.Local(part.pivot),
                                 extent * _geometry.scale};
        }
        // The weapon turns about the hand: the trigger's pin, or below its middle.
        const WeaponPart* trigger = layout.Part("trigger");
        _grip = trigger ? _geometry.Local(trigger->pivot) : Vector2{0, size.y * 0.25f};
        // When the action moves, as its shot sound has it; within the kick in any case.
        const Vector2 action = layout.action.value_or(Vector2{0.3f * _kickLength, 0.7f * _kickLength});
        _back = std::min(action.x, 0.45f * _kickLength);
        _home = std::clamp(action.y, _back + 0.01f, 0.9f * _kickLength);
    }

    std::shared_ptr<const engine::AnimatorController> Build() {
        auto shoot = std::make_shared<AnimationClip>("shoot", _family.shotInterval, true);
        shoot->AddEvent(_family.shotInterval, "EffectOn");
        Bake(*shoot, Spin(), _family.shotInterval);
        auto reload = std::make_shared<AnimationClip>("r_reload", _family.reloadLength);
        Bake(*reload, Reload(), _family.reloadLength);
        auto built = std::make_shared<engine::AnimatorController>(_family.name + ":" + _layout.id);
        built->AddState("idle", std::make_shared<AnimationClip>("idle", 1.f, true));
        built->AddState("shoot", shoot);
        built->AddState("reload", reload);
        using engine::AnimatorConditionMode;
        built->AddTransition("idle", "shoot").AddCondition(AnimatorConditionMode::Trigger, "shoot");
        built->AddTransition("shoot", "idle")
            .AddCondition(AnimatorConditionMode::Trigger, "idle")
            .Duration(0.08f);
        built->AddTransition("idle", "idle").AddCondition(AnimatorConditionMode::Trigger, "idle");
        built->AddAnyStateTransition("reload").AddCondition(AnimatorConditionMode::Trigger, "reload");
        built->AddTransition("reload", "idle").ExitTime(1.f);
        built->AddLayer(KickLayer());
        return built;
    }

  private:
    std::shared_ptr<const engine::AnimatorController> KickLayer() {
        auto layer = std::make_shared<engine::AnimatorController>("kick");
        auto clip = [&](const char* name, float length, bool loop, const Motion& motion) {
            auto made = std::make_shared<AnimationClip>(name, length, loop);
            Bake(*made, motion, length);
            return made;
        };
        layer->AddState("rest", std::make_shared<AnimationClip>("rest", 1.f, true));
        layer->AddState("kick", clip("kick", _kickLength, false, Shot(false)));
        layer->AddState("kick_last", clip("kick_last", _kickLength, false, Shot(true)));
        layer->AddState("locked", clip("locked", 1.f, true, Locked()));
        layer->AddState("dry", clip("dry", 0.3f, false, Dry(false)));
        layer->AddState("dry_locked", clip("dry_locked", 0.3f, false, Dry(true)));
        using engine::AnimatorConditionMode;
        layer->AddAnyStateTransition("kick_last")
            .AddCondition(AnimatorConditionMode::Trigger, "fire")
            .AddCondition(AnimatorConditionMode::If, "empty");
        layer->AddAnyStateTransition("kick")
            .AddCondition(AnimatorConditionMode::Trigger, "fire")
            .AddCondition(AnimatorConditionMode::IfNot, "empty")
            .Duration(0.02f);
        layer->AddTransition("kick", "rest").ExitTime(1.f);
        layer->AddTransition("kick_last", "locked").ExitTime(1.f);
        for (const char* from : {"rest", "kick"})
            layer->AddTransition(from, "dry").AddCondition(AnimatorConditionMode::Trigger, "dry");
        for (const char* from : {"locked", "kick_last"})
            layer->AddTransition(from, "dry_locked").AddCondition(AnimatorConditionMode::Trigger, "dry");
        layer->AddTransition("dry", "rest").ExitTime(1.f);
        layer->AddTransition("dry_locked", "locked").ExitTime(1.f);
        layer->AddTransition("locked", "rest")
            .AddCondition(AnimatorConditionMode::IfNot, "empty")
            .Duration(0.15f);
        return layer;
    }

    bool Has(const std::string& part) const { return _parts.contains(part); }
    float Width(const std::string& part) const { return _parts.at(part).size.x; }
    float Height(const std::string& part) const { return _parts.at(part).size.y; }

    // How far the slide or bolt travels.
    float Travel(const std::string& part) const {
        return part == "slide" ? 0.12f * Width(part) : std::max(1.2f * Width(part), 30.f);
    }

    // The part that cycles with each shot and stays back on an empty magazine.
    const char* Action() const {
        for (const char* part : {"slide", "bolt"}) {
            if (Has(part)) return part;
        }
        return nullptr;
    }

    Motion Shot(bool last) const {
        Motion m;
        const float L = _kickLength;
        m.weapon.x = Kick(_recoil.peak * L, -_recoil.kick, L, _recoil.snap);
        if (_recoil.rise > 0) m.weapon.turn = Kick(1.3f * _recoil.peak * L, _recoil.rise, L, _recoil.snap);
        if (_recoil.shudder > 0) {
            AnimationCurve& y = m.weapon.y;
            const int swings = 4;
            for (int i = 0; i <= swings; ++i) {
                const float amount = i == swings ? 0.f : (i % 2 ? -1.f : 1.f) * _recoil.shudder;
                y.AddKey(L * static_cast<float>(i) / swings, i == 0 ? 0.f : amount, Ease::EaseOut);
            }
        }
        if (Has("trigger")) {
            m.parts["trigger"].turn.AddKey(0, -14, Ease::EaseOut).AddKey(0.5f * L, 0);
        }
        if (const char* action = Action()) {
            m.parts[action].x = Cycle(_back, _home, Travel(action), last);
        }
        if (Has("pump")) m.parts["pump"].x = Cycle(_back, _home, 0.45f * Width("pump"), false);
        // The lever thrown down and closed again.
        if (Has("lever")) m.parts["lever"].turn = Cycle(_back, _home, -kLeverThrow, false);
        if (Has("belt")) {
            // Each shot pulls the belt up into the feed by a link, and it drops back.
            m.parts["belt"].y.AddKey(0, 0, Ease::EaseOut).AddKey(0.35f * L, -0.08f * Height("belt")).AddKey(L, 0);
        }
        if (Has("hammer")) m.parts["hammer"].turn.AddKey(0, 24, Ease::EaseOut).AddKey(std::min(0.04f, L), 0);
        if (Has("cylinder")) {
            // Turning a chamber on, its pictures shown in turn, and bobbing as it locks.
            Steps(m, "cylinder", _back, _home);
            for (const std::string& shown : PicturesOf("cylinder")) {
                m.parts[shown]
                    .y.AddKey(0, 0, Ease::EaseOut)
                    .AddKey(_back, -0.05f * Height("cylinder"), Ease::Spring)
                    .AddKey(_home, 0);
            }
        }
        for (const char* glow : {"cells", "glow"}) {
            if (Has(glow)) m.parts[glow].alpha.AddKey(0, 0.2f, Ease::EaseOut).AddKey(0.9f * L, 1);
        }
        return m;
    }

    Motion Locked() const {
        Motion m;
        if (const char* action = Action()) m.parts[action].x = Held(-Travel(action));
        return m;
    }

    Motion Dry(bool locked) const {
        Motion m;
        if (Has("trigger"))
            m.parts["trigger"].turn.AddKey(0, 0, Ease::EaseOut).AddKey(0.04f, -16).AddKey(0.3f, 0);
        if (Has("hammer"))
            m.parts["hammer"]
                .turn.AddKey(0, 0, Ease::EaseOut)
                .AddKey(0.035f, 22, Ease::Hold)
                .AddKey(0.045f, 0);
        const char* action = Action();
        if (locked && action) m.parts[action].x = Held(-Travel(action));
        return m;
    }

    // The rotary barrels turn while the trigger is held: each pass moves them on by one barrel,
    // their pictures shown in turn.
    Motion Spin() const {
        Motion m;
        if (Has("barrels")) Steps(m, "barrels", 0, _family.shotInterval);
        return m;
    }

    // The part and its turned pictures, in the order they are shown as it turns.
    std::vector<std::string> PicturesOf(const std::string& part) const {
        std::vector<std::string> shown{part};
        for (const WeaponPart& p : _layout.parts) {
            if (p.turnOf == part) shown.push_back(p.name);
        }
        return shown;
    }

    // Shows the part's pictures in turn from `from` to `to`, each for an equal share, then the
    // part itself again; without turned pictures it is left alone.
    void Steps(Motion& m, const std::string& part, float from, float to) const {
        const std::vector<std::string> shown = PicturesOf(part);
        if (shown.size() < 2) return;
        const float share = (to - from) / static_cast<float>(shown.size());
        m.parts[part].alpha.AddKey(0, 1, Ease::Hold).AddKey(from + share, 0, Ease::Hold).AddKey(to, 1);
        for (std::size_t i = 1; i < shown.size(); ++i) {
            const float at = from + share * static_cast<float>(i);
            m.parts[shown[i]].alpha.AddKey(0, 0, Ease::Hold).AddKey(at, 1, Ease::Hold).AddKey(at + share, 0);
        }
    }

    Motion Reload() const {
        Motion m;
        const float R = _family.reloadLength;
        const float settled = std::min(R, kHomeAt + 0.2f);
        const bool breaks = !Has("magazine") && !Has("belt") && !Has("cells") && !Has("pump") && !Has("cylinder") &&
                            !Has("lever");
        // Tipped up to show the well (a break-open weapon tips its muzzle down), then back.
        const float tip = breaks ? -14.f : 10.f;
        m.weapon.turn.AddKey(0, 0, Ease::EaseOut)
            .AddKey(0.15f, tip)
            .AddKey(kHomeAt, tip, Ease::EaseOut)
            .AddKey(settled, 0);
        for (const char* magazine : {"magazine", "belt", "cells"}) {
            if (!Has(magazine)) continue;
            const float drop = 1.2f * Height(magazine);
            Channel& c = m.parts[magazine];
            c.y.AddKey(kReleaseAt, 0)
                .AddKey(kOutAt, drop, Ease::Hold)
                .AddKey(kOutAt + 0.03f, drop, Ease::EaseOut)
                .AddKey(kSeatedAt, 0);
            c.alpha.AddKey(0.1f, 1)
                .AddKey(kOutAt, 0, Ease::Hold)
                .AddKey(kOutAt + 0.03f, 0)
                .AddKey(kOutAt + 0.08f, 1);
        }
        if (Has("cylinder")) {
            const float out = 0.6f * Height("cylinder");
            m.parts["cylinder"]
                .y.AddKey(kReleaseAt, 0, Ease::EaseOut)
                .AddKey(kOutAt, out)
                .AddKey(kSeatedAt - 0.08f, out, Ease::EaseOut)
                .AddKey(kSeatedAt, 0);
        }
        auto rack = [&](const std::string& part, float travel) {
            m.parts[part]
                .x.AddKey(kRackAt, 0, Ease::EaseOut)
                .AddKey(kRackedAt, -travel)
                .AddKey(kHomeAt - 0.02f, -travel, Ease::EaseOut)
                .AddKey(kHomeAt + 0.01f, 0);
        };
        if (const char* action = Action()) rack(action, Travel(action));
        if (Has("hinged")) {
            // Broken open: the barrels tip down about the hinge, the spent shells out and two
            // new ones in, then snapped shut.
            m.parts["hinged"]
                .turn.AddKey(kReleaseAt, 0, Ease::EaseOut)
                .AddKey(kOutAt, -kBreakOpen)
                .AddKey(kRackAt, -kBreakOpen, Ease::EaseOut)
                .AddKey(kRackedAt, 0);
        }
        if (Has("lever")) {
            m.parts["lever"]
                .turn.AddKey(kRackAt, 0, Ease::EaseOut)
                .AddKey(kRackedAt, kLeverThrow)
                .AddKey(kHomeAt - 0.02f, kLeverThrow, Ease::EaseOut)
                .AddKey(kHomeAt + 0.01f, 0);
        }
        if (Has("pump") || Has("lever")) {
            if (Has("pump")) rack("pump", 0.45f * Width("pump"));
            // Shells pushed in one by one before the action is worked.
            AnimationCurve& y = m.weapon.y;
            for (int i = 0; i < 3; ++i) {
                const float at = 0.12f + 0.16f * static_cast<float>(i);
                y.AddKey(at, 0, Ease::EaseOut).AddKey(at + 0.04f, -6, Ease::EaseOut).AddKey(at + 0.12f, 0);
            }
        }
        if (Has("hammer")) {
            m.parts["hammer"]
                .turn.AddKey(kRackAt, 0, Ease::EaseOut)
                .AddKey(kRackedAt, 24, Ease::Hold)
                .AddKey(kHomeAt, 0);
        }
        for (const char* glow : {"cells", "glow"}) {
            if (!Has(glow) || !m.parts[glow].alpha.empty()) continue;
            m.parts[glow]
                .alpha.AddKey(0, 1, Ease::EaseOut)
                .AddKey(kOutAt, 0.15f)
                .AddKey(kSeatedAt, 0.3f, Ease::EaseOut)
                .AddKey(0.9f * R, 1);
        }
        return m;
    }

    // Writes a motion into the clip as curves of the weapon and its parts. Parts are drawn each
    // turned about its own middle, so their positions are worked out here for the turn of the
    // weapon about the grip and of each part about its pivot.
    void Bake(AnimationClip& clip, const Motion& m, float length) const {
        const bool weaponTurns = !m.weapon.turn.empty();
        const int steps = std::max(1, static_cast<int>(std::ceil(length * kBakeRate)));
        std::map<std::pair<std::string, AnimatedProperty>, AnimationCurve> curves;
        auto key = [&](const std::string& path, AnimatedProperty property, float t, float value) {
            curves[{path, property}].AddKey(t, value);
        };
        for (int i = 0; i <= steps; ++i) {
            const float t = std::min(length, static_cast<float>(i) / kBakeRate);
            const float turn = Value(m.weapon.turn, t);
            Vector2 weapon =
                Vector2{Value(m.weapon.x, t), Value(m.weapon.y, t)} + _grip - Turned(_grip, turn);
            Extent extent;
            extent.Add(weapon, turn, _size);
            std::map<std::string, std::pair<Vector2, float>> placed;
            for (const auto& [name, place] : _parts) {
                auto found = m.parts.find(name);
                const Channel* own = found == m.parts.end() ? nullptr : &found->second;
                const float partTurn = own ? Value(own->turn, t) : 0.f;
                const Vector2 moved = place.pivot + Turned(place.centre - place.pivot, partTurn) +
                                      (own ? Vector2{Value(own->x, t), Value(own->y, t)} : Vector2{});
                const Vector2 at = Turned(moved, turn) - place.centre;
                placed[name] = {at, partTurn};
                extent.Add(weapon + place.centre + at, turn + partTurn, place.size);
            }
            // Never further off the screen than the weapon is at rest (a long gun's stock may be).
            weapon = weapon + extent.Into(_room);
            if (m.weapon.Moves()) {
                key("", AnimatedProperty::PositionX, t, weapon.x);
                key("", AnimatedProperty::PositionY, t, weapon.y);
                key("", AnimatedProperty::Rotation, t, turn);
            }
            for (const auto& [name, place] : _parts) {
                auto found = m.parts.find(name);
                const Channel* own = found == m.parts.end() ? nullptr : &found->second;
                if (weaponTurns || (own && own->Moves())) {
                    key(name, AnimatedProperty::PositionX, t, placed[name].first.x);
                    key(name, AnimatedProperty::PositionY, t, placed[name].first.y);
                    key(name, AnimatedProperty::Rotation, t, placed[name].second);
                }
                if (own && !own->alpha.empty())
                    key(name, AnimatedProperty::ColorA, t, own->alpha.Evaluate(t));
            }
        }
        for (auto& [binding, curve] : curves)
            clip.SetCurve(binding.first, binding.second, std::move(curve));
    }

    const FirearmFamily& _family;
    const WeaponLayout& _layout;
    Recoil _recoil;
    float _kickLength;
    Vector2 _size;
    engine::Rect _room;
    Geometry _geometry;
    std::map<std::string, PartPlace> _parts;
    Vector2 _grip;
    float _back = 0;
    float _home = 0;
};

}  // namespace

Recoil RecoilOf(const FirearmFamily& family) {
    // A pistol snaps back and up and springs home; a revolver flips higher; automatics and
    // rifles nudge; a shotgun shoves far and comes back slowly; a precision rifle kicks once,
    // hard; a heavy weapon barely moves back but shudders; an energy weapon jolts.
    static const std::map<std::string, Recoil> byFamily{
        {"pistol", {26, 9, 0.12f, 0, true}},        {"revolver", {30, 15, 0.12f, 0, true}},
        {"automatic", {12, 2.5f, 0.25f, 0, false}}, {"rifle", {15, 3, 0.25f, 0, false}},
        {"shotgun", {44, 8, 0.15f, 0, false}},      {"precision", {36, 7, 0.1f, 0, false}},
        {"heavy", {9, 0, 0.25f, 5, false}},         {"energy", {10, 2, 0.2f, 0, true}},
    };
    auto found = byFamily.find(family.name);
    return found != byFamily.end() ? found->second : Recoil{15, 3, 0.2f, 0, false};
}

float KickLength(const FirearmFamily& family) {
    return 0.85f * family.shotInterval;
}

std::shared_ptr<const engine::AnimatorController> FirearmMotionController(const FirearmFamily& family,
                                                                          const WeaponLayout& layout,
                                                                          engine::Vector2 size,
                                                                          engine::Rect room) {
    return Builder(family, layout, size, room).Build();
}

}  // namespace content
