/*
 * Draws an arc between two electrodes by emitting single particles by hand. Tip positions are read
 * in picture pixels, carried to the screen through the weapon's layout, then into the dots' own
 * units. Between them a jagged path is made, and each piece of it is filled with overlapping dots.
 * Enabling the object lays the arc at once; after that a timer clears and lays it again with new
 * random values.
 */
#include "content/weapons/StunArcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "content/ui/Widgets.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

constexpr float kBoltWidth = 11;
constexpr float kBranchWidth = 6;
constexpr float kGlowSize = 44;

// The electrode tips of `gunId` in its picture in hand, from the generated manifest's
// "stunGuns" list ("electrodes": [[x, y], [x, y]], pixels from the top-left corner).
bool ReadTips(const std::string& gunId, engine::Vector2 (&tips)[2]) {
    // The first entry with this id decides: if its points are malformed the result is false and no
    // later entry is tried. One tip may already be written by then, so the caller must not use the
    // tips after a false.
    const std::optional<engine::Json> manifest = engine::Resources::LoadJson("manifest");
    if (!manifest) return false;
    const engine::Json guns = (*manifest)["stunGuns"];
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const engine::Json entry = guns[i];
        if (entry["id"].asString() != gunId) continue;
        const engine::Json points = entry["electrodes"];
        if (!points.isArray() || points.size() != 2) return false;
        for (std::size_t k = 0; k < 2; ++k) {
            const engine::Json point = points[k];
            if (!point.isArray() || point.size() != 2) return false;
            tips[k] = {point[std::size_t{0}].asFloat(), point[1].asFloat()};
        }
        return true;
    }
    return false;
}

}  // namespace

void StunArcs::AddTo(engine::GameObject& sparkObject, engine::ParticleSystem& spark, const std::string& gunId) {
    auto* arcs = sparkObject.AddComponent<StunArcs>();
    arcs->gunId = gunId;
    arcs->spark = &spark;
    // Dots come only from Emit: own emission is off and nothing plays on awake. The bolt, its
    // branches and the glows share the 400 particles.
    auto* dots = MakeElement(&sparkObject, "arc", Centered(0, 0, 1, 1))->AddComponent<engine::ParticleSystem>();
    dots->main().playOnAwake = false;
    dots->main().startLifetime = 1;
    dots->main().maxParticles = 400;
    dots->emission().enabled = false;
    arcs->dots = dots;
}

void StunArcs::OnEnable() {
    // A new press shows its arc in its own frame.
    _sinceRedraw = 0;
    Redraw();
}

void StunArcs::Update() {
    _sinceRedraw += engine::Time::deltaTime();
    if (_sinceRedraw < redrawEvery) return;
    // Reset to zero, not reduced by the interval, so a long frame causes one redraw and no
    // catching up.
    _sinceRedraw = 0;
    Redraw();
}

float StunArcs::Random(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(_random);
}

bool StunArcs::ElectrodesOnScreen(engine::Vector2& left, engine::Vector2& right) {
    // Read until it succeeds once, then kept; a gunId changed after that has no effect on the
    // tips.
    if (!_tipsRead) _tipsRead = ReadTips(gunId, _tipPixels);
    engine::Transform* weapon = transform()->parent();
    if (!_tipsRead || !weapon) return false;
    const auto* picture = weapon->GetComponent<engine::Image>();
    if (!picture || !picture->sprite) return false;
    // The picture keeps its proportions, centred in the weapon's rectangle.
    const engine::UIPlacement at = engine::Layout::Place(*weapon);
    const engine::Rect source = picture->sprite->rect();
    if (source.width <= 0 || source.height <= 0 || at.local.width <= 0 || at.local.height <= 0) return false;
    // The smaller ratio fits the whole picture. A 960 x 400 picture in a 480 x 300 rectangle gets
    // scale 0.5, is drawn 480 x 200 and starts 50 below the rectangle's top, so a tip at pixel
    // (900, 100) lies at (450, 100) from the rectangle's corner.
    const float scale = std::min(at.local.width / source.width, at.local.height / source.height);
    const engine::Vector2 corner{at.local.x + (at.local.width - source.width * scale) / 2,
                                 at.local.y + (at.local.height - source.height * scale) / 2};
    left = at.ToScreen(corner + _tipPixels[0] * scale);
    right = at.ToScreen(corner + _tipPixels[1] * scale);
    return true;
}

bool StunArcs::FindTips(engine::Vector2& left, engine::Vector2& right) {
    if (!ElectrodesOnScreen(left, right)) return false;
    if (!dots) return false;
    const engine::UIPlacement here = engine::Layout::Place(*dots->transform());
    // Both scales are divisors below.
    if (here.scale.x == 0 || here.scale.y == 0) return false;
    auto toHere = [&](engine::Vector2 screen) {
        return engine::Vector2{(screen.x - here.origin.x) / here.scale.x, (screen.y - here.origin.y) / here.scale.y};
    };
    left = toHere(left);
    right = toHere(right);
    return true;
}

std::vector<engine::Vector2> StunArcs::Jagged(engine::Vector2 a, engine::Vector2 b, int pieces, float jag,
                                              float bow) {
    const engine::Vector2 along = b - a;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // The side to bow to: up the screen for a level arc.
    engine::Vector2 side = length > 0 ? engine::Vector2{along.y / length, -along.x / length} : engine::Vector2{};
    // Y grows downwards, so a negative y is up. The flip makes the bow rise whichever end is given
    // first: from (0, 0) to (100, 0) and back both give (0, -1).
    if (side.y > 0) side = side * -1.f;
    std::vector<engine::Vector2> points{a};
    for (int i = 1; i < pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        const float envelope = std::sin(std::numbers::pi_v<float> * t);
        // Jitter keeps at least 0.4 of its strength near the ends, while the bow fades to nothing
        // there. With length 100, bow 0.1 and jag 0.09 the offset halfway lies between 1 and 19.
        // The end points themselves are never moved, so pieces join exactly.
        const float offset = length * (bow * envelope + jag * Random(-1.f, 1.f) * (0.4f + 0.6f * envelope));
        points.push_back(a + along * t + side * offset);
    }
    points.push_back(b);
    return points;
}

void StunArcs::Dot(engine::Vector2 at, float size, engine::Color colour) {
    engine::ParticleSystem::Particle dot;
    dot.position = {at.x, at.y, 0};
    dot.size = size;
    dot.color = colour;
    // Laid again before it would go.
    dot.lifetime = 10 * redrawEvery + 1;
    dots->Emit(dot);
}

void StunArcs::Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color colour) {
    const engine::Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = 0.45f * width;
    // Steps shorter than a dot make the dots overlap into a line: width 11 over length 50 gives 10
    // dots, 5 of them with a glow. A very short piece still gets one. The end point gets no dot
    // here; the next piece starts on it.
    const int count = std::max(1, static_cast<int>(length / step));
    engine::Color glow = colour;
    glow.a *= 0.25f;
    for (int i = 0; i < count; ++i) {
        const engine::Vector2 at = a + d * (static_cast<float>(i) / static_cast<float>(count));
        Dot(at, width, colour);
        if (i % 2 == 0) Dot(at, 3.4f * width, glow);
    }
}

void StunArcs::Redraw() {
    if (!dots) return;
    // Cleared before the tips are looked up, so a failed lookup shows no arc instead of an old
    // one.
    dots->Clear();
    engine::Vector2 left, right;
    if (!FindTips(left, right)) return;
    // Read at each laying, so a new spark colour shows from the next redraw.
    const engine::Color colour = spark ? spark->main().startColor : engine::Color::white();
    const float flicker = Random(0.8f, 1.f);
    engine::Color bright = colour;
    bright.a = flicker;
    const std::vector<engine::Vector2> bolt = Jagged(left, right, 9, 0.09f, Random(0.08f, 0.2f));
    for (std::size_t i = 1; i < bolt.size(); ++i)
        Line(bolt[i - 1], bolt[i], kBoltWidth * Random(0.85f, 1.15f), bright);
    // A few branches fork off the bolt and die out in the air.
    engine::Color faint = colour;
    faint.a = 0.7f * flicker;
    const int branches = 2 + static_cast<int>(Random(0.f, 2.f));
    const engine::Vector2 span = right - left;
    const float reach = std::sqrt(span.x * span.x + span.y * span.y);
    for (int k = 0; k < branches; ++k) {
        // The bolt has 10 points, so forks start at about points 2 to 7, away from the electrodes.
        // The subtraction is unsigned: a bolt of fewer than 4 points would wrap to a huge range.
        const std::size_t from = 2 + static_cast<std::size_t>(Random(0.f, static_cast<float>(bolt.size() - 4)));
        // Negative angles point up the screen, within 60 degrees of vertical.
        const float angle = Random(-150.f, -30.f) * std::numbers::pi_v<float> / 180.f;
        const engine::Vector2 end =
            bolt[from] + engine::Vector2{std::cos(angle), std::sin(angle)} * (reach * Random(0.15f, 0.3f));
        const std::vector<engine::Vector2> fork = Jagged(bolt[from], end, 3, 0.2f, 0);
        for (std::size_t i = 1; i < fork.size(); ++i)
            Line(fork[i - 1], fork[i], kBranchWidth, faint);
    }
    // The electrodes glow where the arc leaves them.
    for (const engine::Vector2 tip : {left, right}) {
        engine::Color glow = colour;
        glow.a = Random(0.45f, 0.7f);
        Dot(tip, kGlowSize, glow);
        Dot(tip, 0.4f * kGlowSize, bright);
    }
}

}  // namespace content
