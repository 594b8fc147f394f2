#include "engine/render/PaintPlan.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Texture2D.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

// Regions a frame repaints at most before they become one; past this share of the screen, the
// whole screen is repainted in one go.
constexpr std::size_t kMostRegions = 6;
constexpr double kWholeScreenShare = 0.6;
// How far on in the last frame's list a command is looked for when commands came or went.
constexpr std::size_t kLookAhead = 8;
// How far either way a command is looked for among the last frame's moved: rows of a list come
// and go at its ends.
constexpr std::size_t kLookAround = 48;
// Regions a frame with moved pixels repaints at most (thin strips between and beside the rows).
constexpr std::size_t kMostMovedRegions = 24;
// A coordinate this close below a whole number is taken for it; a step this close to whole pixels
// is one.
constexpr float kHair = 1.f / 1024;

bool Empty(const PaintRegion& r) {
    return r.width <= 0 || r.height <= 0;
}

long long Area(const PaintRegion& r) {
    return Empty(r) ? 0 : static_cast<long long>(r.width) * r.height;
}

bool Overlap(const PaintRegion& a, const PaintRegion& b) {
    return !Empty(a) && !Empty(b) && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const PaintRegion& inner, const PaintRegion& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

PaintRegion Union(const PaintRegion& a, const PaintRegion& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

PaintRegion Intersection(const PaintRegion& a, const PaintRegion& b) {
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= x || bottom <= y) return {};
    return {x, y, right - x, bottom - y};
}

PaintRegion Moved(PaintRegion r, int dx, int dy) {
    r.x += dx;
    r.y += dy;
    return r;
}

// The parts of `r` outside `cut`, none overlapping another, into `out`.
void Minus(const PaintRegion& r, const PaintRegion& cut, std::vector<PaintRegion>& out) {
    if (Empty(r)) return;
    if (!Overlap(r, cut)) {
        out.push_back(r);
        return;
    }
    const int top = std::max(r.y, cut.y), bottom = std::min(r.y + r.height, cut.y + cut.height);
    if (cut.y > r.y) out.push_back({r.x, r.y, r.width, cut.y - r.y});
    if (r.y + r.height > bottom) out.push_back({r.x, bottom, r.width, r.y + r.height - bottom});
    if (cut.x > r.x) out.push_back({r.x, top, cut.x - r.x, bottom - top});
    if (r.x + r.width > cut.x + cut.width)
        out.push_back({cut.x + cut.width, top, r.x + r.width - cut.x - cut.width, bottom - top});
}

// `pixels` without those of `cut`.
void Remove(std::vector<PaintRegion>& pixels, const PaintRegion& cut) {
    std::vector<PaintRegion> left;
    for (const PaintRegion& r : pixels)
        Minus(r, cut, left);
    pixels = std::move(left);
}

// Adds `r` to rectangles that do not overlap, keeping them so.
void Add(std::vector<PaintRegion>& pixels, const PaintRegion& r) {
    std::vector<PaintRegion> pieces{r};
    for (const PaintRegion& kept : pixels) {
        if (pieces.empty()) return;
        Remove(pieces, kept);
    }
    pixels.insert(pixels.end(), pieces.begin(), pieces.end());
}

// Joins rectangles that make one between them; then, while there are more than `most`, the two
// whose joining takes in the fewest pixels that were not in either.
void Fewer(std::vector<PaintRegion>& regions, std::size_t most) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < regions.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < regions.size() && !joined; ++j) {
                const PaintRegion& a = regions[i];
                const PaintRegion& b = regions[j];
                const bool column = a.x == b.x && a.width == b.width && (a.y + a.height == b.y || b.y + b.height == a.y);
                const bool row = a.y == b.y && a.height == b.height && (a.x + a.width == b.x || b.x + b.width == a.x);
                if (!column && !row) continue;
                regions[i] = Union(a, b);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
    while (regions.size() > most) {
        std::size_t bestI = 0, bestJ = 1;
        long long least = -1;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                const long long waste = Area(Union(regions[i], regions[j])) - Area(regions[i]) - Area(regions[j]);
                if (least < 0 || waste < least) {
                    least = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        regions[bestI] = Union(regions[bestI], regions[bestJ]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

long long AreaOf(const std::vector<PaintRegion>& regions) {
    long long area = 0;
    for (const auto& r : regions)
        area += Area(r);
    return area;
}

// The whole pixels `now` lies on from `was`, when that is all it moved.
bool WholeStep(float now, float was, int* step) {
    *step = PaintPlanner::Pixel(now) - PaintPlanner::Pixel(was);
    return std::abs(now - was - static_cast<float>(*step)) <= kHair;
}

// Whether `now` is `was` moved by whole pixels, and by how many.
bool MovedBy(const DrawCommand& now, const DrawCommand& was, int* dx, int* dy) {
    if (now.index() != was.index()) return false;
    if (const auto* p = std::get_if<PictureCommand>(&now)) {
        const auto& q = std::get<PictureCommand>(was);
        if (p->rotation != 0 || q.rotation != 0 || p->fill == DrawFill::Radial360 || !p->sweep.empty() ||
            !q.sweep.empty())
            return false;
        if (p->picture != q.picture || p->texture != q.texture || !(p->source == q.source) ||
            p->rect.width != q.rect.width || p->rect.height != q.rect.height || !(p->tint == q.tint) ||
            p->fill != q.fill || p->fillOrigin != q.fillOrigin || p->fillAmount != q.fillAmount || !(p->clip == q.clip))
            return false;
        return WholeStep(p->rect.x, q.rect.x, dx) && WholeStep(p->rect.y, q.rect.y, dy);
    }
    if (const auto* t = std::get_if<TextCommand>(&now)) {
        const auto& u = std::get<TextCommand>(was);
        if (t->pixelSize != u.pixelSize || t->lineHeight != u.lineHeight || t->alignment != u.alignment ||
            t->overflow != u.overflow || t->box.width != u.box.width || t->box.height != u.box.height ||
            !(t->clip == u.clip) || t->font != u.font || !(t->runs == u.runs))
            return false;
        return WholeStep(t->box.x, u.box.x, dx) && WholeStep(t->box.y, u.box.y, dy);
    }
    return false;
}

// The clip of a command that can move with a list: a whole-pixel one.
const DrawClip* MovingClip(const DrawCommand& command) {
    const DrawClip* clip = nullptr;
    if (const auto* p = std::get_if<PictureCommand>(&command)) clip = &p->clip;
    if (const auto* t = std::get_if<TextCommand>(&command)) clip = &t->clip;
    if (!clip || !clip->active) return nullptr;
    const Rect r = clip->rect;
    const bool whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
                       r.height == std::floor(r.height) && r.width > 0 && r.height > 0;
    return whole ? clip : nullptr;
}

// Every pixel the rectangle touches, and one more each way for the hosts' rounding.
PaintRegion Covering(Rect r) {
    if (r.width <= 0 || r.height <= 0) return {};
    const int x = static_cast<int>(std::floor(r.x)) - 1, y = static_cast<int>(std::floor(r.y)) - 1;
    return {x, y, static_cast<int>(std::ceil(r.xMax())) + 1 - x, static_cast<int>(std::ceil(r.yMax())) + 1 - y};
}

// The box of the rectangle turned about its centre.
Rect Turned(Rect r, float rotation) {
    if (rotation == 0) return r;
    const Vector2 c = r.Centre();
    const double turn = static_cast<double>(rotation) * 3.14159265358979323846 / 180;
    const float cos = static_cast<float>(std::abs(std::cos(turn))), sin = static_cast<float>(std::abs(std::sin(turn)));
    const float w = r.width * cos + r.height * sin, h = r.width * sin + r.height * cos;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Rect TextBounds(const TextCommand& text, const PaintPlanner::Measure& measure) {
    const Rect box = text.box;
    const std::vector<TextLine> lines =
        TextLayout::Lay(text.runs, text.overflow, box.width, box.height, text.pixelSize,
                        [&](const std::string& word) { return measure(word, text.pixelSize); });
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;
    const float total = text.lineHeight * static_cast<float>(lines.size());
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - total) / 2 : box.yMax() - total;
    float left = box.x, right = box.x;
    bool any = false;
    for (const TextLine& line : lines) {
        const float x = column == 0   ? box.x
                        : column == 1 ? box.x + (box.width - line.width) / 2
                                      : box.xMax() - line.width;
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x + line.width) : x + line.width;
        any = true;
    }
    if (!any) return {};
    // Glyphs reach past their advance and their line a little.
    const float margin = static_cast<float>(text.pixelSize) / 2;
    return {left - margin, y - margin, right - left + 2 * margin, total + 2 * margin};
}

// The regions inside the screen, those that overlap joined into one.
std::vector<PaintRegion> Joined(std::vector<PaintRegion> regions, const PaintRegion& screen) {
    for (auto& r : regions)
        r = Intersection(r, screen);
    return JoinOverlapping(std::move(regions));
}

// Joins regions that overlap, then all of them when there are too many; the whole screen when
// they come to most of it.
std::vector<PaintRegion> Merged(std::vector<PaintRegion> regions, const PaintRegion& screen) {
    regions = Joined(std::move(regions), screen);
    if (regions.size() > kMostRegions) {
        PaintRegion all;
        for (const auto& r : regions)
            all = Union(all, r);
        regions = {all};
    }
    long long area = 0;
    for (const auto& r : regions)
        area += Area(r);
    if (!regions.empty() && static_cast<double>(area) >= kWholeScreenShare * static_cast<double>(Area(screen)))
        regions = {screen};
    return regions;
}

std::vector<PaintPass> Passes(const std::vector<PaintRegion>& regions, const std::vector<std::size_t>& members,
                              const std::vector<PaintRegion>& bounds) {
    std::vector<PaintPass> passes;
    for (const PaintRegion& region : regions) {
        PaintPass pass{region, {}};
        for (std::size_t i : members) {
            if (Overlap(bounds[i], region)) pass.commands.push_back(i);
        }
        passes.push_back(std::move(pass));
    }
    return passes;
}

}  // namespace

bool RegionsOverlap(const PaintRegion& a, const PaintRegion& b) {
    return Overlap(a, b);
}

std::vector<PaintRegion> JoinOverlapping(std::vector<PaintRegion> regions) {
    regions.erase(std::remove_if(regions.begin(), regions.end(), Empty), regions.end());
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < regions.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < regions.size() && !joined; ++j) {
                if (!Overlap(regions[i], regions[j])) continue;
                regions[i] = Union(regions[i], regions[j]);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
    return regions;
}

PaintRegion PaintPlanner::BoundsOf(const DrawCommand& command, int width, int height, const Measure& measure) {
    const PaintRegion screen{0, 0, width, height};
    Rect shown;
    DrawClip clip;
    if (const auto* picture = std::get_if<PictureCommand>(&command)) {
        const Rect rect = picture->fill == DrawFill::Radial360 ? picture->rect : picture->FilledRect();
        shown = Turned(rect, picture->rotation);
        clip = picture->clip;
    } else if (const auto* text = std::get_if<TextCommand>(&command)) {
        shown = measure ? TextBounds(*text, measure) : Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
        clip = text->clip;
    } else if (const auto* particles = std::get_if<ParticlesCommand>(&command)) {
        PaintRegion dots;
        for (const ParticleDot& dot : particles->dots)
            dots = Union(dots, Covering({dot.centre.x - dot.size / 2, dot.centre.y - dot.size / 2, dot.size, dot.size}));
        if (particles->clip.active) dots = Intersection(dots, Covering(particles->clip.rect));
        return Intersection(dots, screen);
    } else if (const auto* torch = std::get_if<TorchCommand>(&command)) {
        shown = torch->lamp;
    }
    PaintRegion bounds = Covering(shown);
    if (clip.active) bounds = Intersection(bounds, Covering(clip.rect));
    return Intersection(bounds, screen);
}

int PaintPlanner::Pixel(float coordinate) {
    return static_cast<int>(std::floor(coordinate + kHair));
}

std::optional<PaintShift> PaintPlanner::FindShift(const DrawList& list, const std::vector<std::size_t>& before,
                                                  const std::vector<bool>& same, const Opaque& opaque, std::vector<std::size_t>& mover,
                                                  std::vector<std::vector<PaintRegion>>& cover) const {
    const auto& commands = list.commands;
    const std::size_t n = before.size(), m = _previous.size();  // the commands planned
    if (m == 0) return std::nullopt;
    // The step the changed commands took most often, each set beside the last frame's commands
    // round where it was matched (a list's rows look alike: some of those are other rows).
    struct Vote {
        Rect clip;
        int dx, dy;
        int count;
    };
    std::vector<Vote> votes;
    for (std::size_t i = 0; i < n; ++i) {
        if (same[i]) continue;
        const std::size_t was = before[i];
        const DrawClip* clip = MovingClip(commands[i]);
        if (!clip) continue;
        const std::size_t centre = was != kNone ? was : std::min(i, m - 1);
        const std::size_t from = centre > kLookAround ? centre - kLookAround : 0, to = std::min(m, centre + kLookAround + 1);
        for (std::size_t j = from; j < to; ++j) {
            int dx = 0, dy = 0;
            if (_previous[j].unpainted || !MovedBy(commands[i], _previous[j].command, &dx, &dy) || (dx == 0 && dy == 0))
                continue;
            auto vote = std::find_if(votes.begin(), votes.end(),
                                     [&](const Vote& v) { return v.clip == clip->rect && v.dx == dx && v.dy == dy; });
            if (vote == votes.end())
                votes.push_back({clip->rect, dx, dy, 1});
            else
                ++vote->count;
        }
    }
    const auto best =
        std::max_element(votes.begin(), votes.end(), [](const Vote& a, const Vote& b) { return a.count < b.count; });
    if (best == votes.end() || best->count < 2) return std::nullopt;
    // Each command that took that step under that clip, matched in order with the last frame's.
    mover.assign(n, kNone);
    cover.assign(n, {});
    const PaintRegion region = Intersection({static_cast<int>(best->clip.x), static_cast<int>(best->clip.y),
                                             static_cast<int>(best->clip.width), static_cast<int>(best->clip.height)},
                                            {0, 0, list.width, list.height});
    std::size_t next = 0;
    int moved = 0;
    for (std::size_t i = 0; i < n && next < m; ++i) {
        const DrawClip* clip = MovingClip(commands[i]);
        if (!clip || !(clip->rect == best->clip)) continue;
        std::vector<PaintRegion> parts;
        if (const auto* picture = std::get_if<PictureCommand>(&commands[i]); picture && !opaque(*picture, parts))
            continue;
        for (std::size_t j = next; j < m && j < next + 2 * kLookAround; ++j) {
            int dx = 0, dy = 0;
            if (_previous[j].unpainted || !MovedBy(commands[i], _previous[j].command, &dx, &dy) || dx != best->dx ||
                dy != best->dy)
                continue;
            mover[i] = j;
            for (const PaintRegion& part : parts) {
                if (const PaintRegion hidden = Intersection(part, region); !Empty(hidden)) cover[i].push_back(hidden);
            }
            next = j + 1;
            ++moved;
            break;
        }
    }
    if (moved < 2 || Empty(region)) return std::nullopt;
    return PaintShift{region, best->dx, best->dy};
}

void PaintPlanner::Forget() {
    _previous.clear();
    _repaint.clear();
    _layer = false;
    _width = _height = 0;
}

void PaintPlanner::Unpainted(std::size_t command) {
    if (command < _previous.size()) _previous[command].unpainted = true;
}

void PaintPlanner::Repaint(PaintRegion region) {
    _repaint.push_back(region);
}

const PaintPlan& PaintPlanner::Plan(const DrawList& list, const Measure& measure, const Opaque& opaque,
                                    std::size_t painted) {
    ++_frame;
    _plan.layerCommands.clear();
    _plan.layerPasses.clear();
    _plan.screenPasses.clear();
    _plan.layerCopies.clear();
    _plan.shift.reset();
    const PaintRegion screen{0, 0, list.width, list.height};
    const bool fresh = list.width != _width || list.height != _height || list.background != _background;
    if (fresh) {
        _previous.clear();
        _layer = false;
        _width = list.width;
        _height = list.height;
        _background = list.background;
    }
    const auto& commands = list.commands;
    const std::size_t n = std::min(painted, commands.size()), m = _previous.size();

    // Which command of the last frame each one is: the same run at the bottom and at the top,
    // and in between, the next equal one a few commands on, or else one for one (a command may
    // come low in the list while another goes higher up, as a casing flies out while a flash
    // goes: what stays between them is still the same).
    std::size_t prefix = 0;
    while (prefix < n && prefix < m && commands[prefix] == _previous[prefix].command)
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix &&
           commands[n - 1 - suffix] == _previous[m - 1 - suffix].command)
        ++suffix;
    constexpr std::size_t kNew = static_cast<std::size_t>(-1);
    std::vector<std::size_t> before(n, kNew);
    std::vector<bool> matched(m, false);
    for (std::size_t i = 0; i < prefix; ++i)
        before[i] = i;
    for (std::size_t i = 0; i < suffix; ++i)
        before[n - 1 - i] = m - 1 - i;
    std::size_t j = prefix;
    const std::size_t end = m - suffix;
    for (std::size_t i = prefix; i < n - suffix && j < end; ++i) {
        std::size_t found = j;
        while (found < end && found < j + kLookAhead && !(commands[i] == _previous[found].command))
            ++found;
        if (found < end && found < j + kLookAhead) {
            before[i] = found;
            j = found + 1;
            continue;
        }
        // New when more are left here than there, or when the one it would stand for is still
        // to come a few commands on.
        bool toCome = false;
        for (std::size_t k = i + 1; k < n - suffix && k <= i + kLookAhead && !toCome; ++k)
            toCome = commands[k] == _previous[j].command;
        if (!toCome && n - suffix - i <= end - j) before[i] = j++;
    }
    std::vector<bool> same(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (before[i] != kNew) same[i] = !_previous[before[i]].unpainted && commands[i] == _previous[before[i]].command;
    }
    // A list scrolled: its commands are the last frame's moved.
    std::vector<std::size_t> mover;
    std::vector<std::vector<PaintRegion>> cover;
    std::optional<PaintShift> shift;
    if (opaque && !fresh && _repaint.empty() && (n != m || std::find(same.begin(), same.end(), false) != same.end()))
        shift = FindShift(list, before, same, opaque, mover, cover);
    if (shift) {
        std::vector<bool> claimed(m, false);
        for (std::size_t i = 0; i < n; ++i) {
            if (mover[i] != kNone) claimed[mover[i]] = true;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (mover[i] != kNone) {
                before[i] = mover[i];
                same[i] = false;
            } else if (before[i] != kNew && claimed[before[i]]) {
                before[i] = kNew;
                same[i] = false;
            }
        }
    }
    // With the pixels moved, what is not where the screen now has it: everything changed, where it
    // was and where its old pixels went; what stays in and under the region where no moved
    // command hides it; and the strip moved into view.
    const PaintRegion moving = shift ? shift->region : PaintRegion{};
    const int dx = shift ? shift->dx : 0, dy = shift ? shift->dy : 0;
    std::vector<PaintRegion> damage;
    auto wasAt = [&](const PaintRegion& old) {
        Add(damage, old);
        if (Overlap(old, moving)) Add(damage, Intersection(Moved(old, dx, dy), moving));
    };
    std::vector<PaintRegion> bounds(n);
    std::vector<PaintRegion> changed;
    for (std::size_t i = 0; i < n; ++i) {
        if (before[i] != kNew) matched[before[i]] = true;
        if (same[i]) {
            bounds[i] = _previous[before[i]].bounds;
            continue;
        }
        bounds[i] = BoundsOf(commands[i], list.width, list.height, measure);
        changed.push_back(bounds[i]);
        if (before[i] != kNew) changed.push_back(_previous[before[i]].bounds);
        if (shift && mover[i] == kNone) {
            Add(damage, bounds[i]);
            if (before[i] != kNew) wasAt(_previous[before[i]].bounds);
        }
    }
    std::vector<PaintRegion> layerChanged;
    for (std::size_t j = 0; j < m; ++j) {
        if (matched[j]) continue;
        changed.push_back(_previous[j].bounds);
        if (shift) wasAt(_previous[j].bounds);
        if (_previous[j].inLayer) layerChanged.push_back(_previous[j].bounds);
    }
    std::vector<PaintRegion> screenRegions = fresh ? std::vector<PaintRegion>{screen} : Merged(changed, screen);
    if (!_repaint.empty()) {
        // As large as they are: the host repaints them over its layer in any case.
        screenRegions.insert(screenRegions.end(), _repaint.begin(), _repaint.end());
        screenRegions = Joined(std::move(screenRegions), screen);
        _repaint.clear();
    }
    if (shift) {
        for (std::size_t k = 0; k < n; ++k) {
            if (!same[k]) continue;
            const PaintRegion here = Intersection(bounds[k], moving);
            const PaintRegion there = Intersection(Moved(bounds[k], dx, dy), moving);
            if (Empty(here) && Empty(there)) continue;
            std::vector<PaintRegion> shows{Union(here, there)};
            for (std::size_t i = k + 1; i < n && !shows.empty(); ++i) {
                if (mover[i] == kNone) continue;
                for (const PaintRegion& part : cover[i])
                    Remove(shows, part);
            }
            for (const PaintRegion& r : shows)
                Add(damage, r);
        }
        std::vector<PaintRegion> exposed;
        Minus(moving, Moved(moving, dx, dy), exposed);
        for (const PaintRegion& r : exposed)
            Add(damage, r);
        for (auto& r : damage)
            r = Intersection(r, screen);
        damage.erase(std::remove_if(damage.begin(), damage.end(), Empty), damage.end());
        Fewer(damage, kMostMovedRegions);
        // Moving the pixels costs about half of painting them again over a layer.
        if (2 * AreaOf(damage) + Area(Intersection(moving, screen)) < 2 * AreaOf(screenRegions)) {
            screenRegions = std::move(damage);
            _plan.shift = shift;
        }
    }

    // The layer: what stayed the same and lies over nothing below it that is painted over the
    // layer. New members come in at once in a still frame, else where the screen is repainted.
    std::vector<Kept> kept(n);
    std::vector<PaintRegion> over;
    std::vector<std::size_t> top;
    for (std::size_t i = 0; i < n; ++i) {
        const Kept* last = before[i] != kNew ? &_previous[before[i]] : nullptr;
        const int age = same[i] ? last->age + 1 : 0;
        const bool wasInLayer = same[i] && last->inLayer;
        bool eligible = wasInLayer;
        if (!eligible && same[i] && age >= kSettleFrames) {
            eligible = screenRegions.empty() ||
                       std::any_of(screenRegions.begin(), screenRegions.end(),
                                   [&](const PaintRegion& r) { return Inside(bounds[i], r); });
        }
        const bool inLayer =
            eligible && std::none_of(over.begin(), over.end(), [&](const PaintRegion& r) { return Overlap(r, bounds[i]); });
        if (inLayer) {
            _plan.layerCommands.push_back(i);
            if (!wasInLayer) layerChanged.push_back(bounds[i]);
        } else {
            over.push_back(bounds[i]);
            top.push_back(i);
        }
        if (last && last->inLayer && !(inLayer && same[i])) layerChanged.push_back(last->bounds);
        kept[i] = {commands[i], bounds[i], age, inLayer};
    }
    if (_plan.layerCommands.empty()) {
        _layer = false;
    } else {
        const std::vector<PaintRegion> layerRegions =
            _layer ? Merged(layerChanged, screen) : std::vector<PaintRegion>{screen};
        _layer = true;
        // Where the screen is left as it is and nothing over the layer lies, the screen shows
        // the layer already.
        std::vector<PaintRegion> painted;
        for (const PaintRegion& region : layerRegions) {
            auto touches = [&](const PaintRegion& r) { return Overlap(r, region); };
            if (std::none_of(screenRegions.begin(), screenRegions.end(), touches) &&
                std::none_of(over.begin(), over.end(), touches) && !(_plan.shift && touches(_plan.shift->region)))
                _plan.layerCopies.push_back(region);
            else
                painted.push_back(region);
        }
        _plan.layerPasses = Passes(painted, _plan.layerCommands, bounds);
    }
    _plan.screenPasses = Passes(screenRegions, top, bounds);
    _previous = std::move(kept);
    Pictures(list);
    return _plan;
}

void PaintPlanner::Pictures(const DrawList& list) {
    _plan.created.clear();
    _plan.evicted.clear();
    for (const DrawCommand& command : list.commands) {
        const auto* picture = std::get_if<PictureCommand>(&command);
        if (!picture || !picture->texture) continue;
        Known& known = _pictures[picture->picture];
        if (known.lastShown == 0) {
            known.texture = picture->texture;
            known.bytes = static_cast<std::size_t>(picture->texture->width()) * picture->texture->height() * 4;
            _plan.created.push_back(picture->picture);
        }
        known.lastShown = _frame;
    }
    const std::size_t budget =
        std::max<std::size_t>(kBudgetScreens * static_cast<std::size_t>(list.width) * list.height * 4, 1u << 20);
    std::size_t bytes = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> unshown;  // last shown, id
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        const Known& known = it->second;
        if (known.texture.expired() || _frame - known.lastShown > kKeepFrames) {
            _plan.evicted.push_back(it->first);
            it = _pictures.erase(it);
            continue;
        }
        bytes += known.bytes;
        if (known.lastShown != _frame) unshown.emplace_back(known.lastShown, it->first);
        ++it;
    }
    std::sort(unshown.begin(), unshown.end());
    for (const auto& [lastShown, id] : unshown) {
        if (bytes <= budget) break;
        bytes -= _pictures[id].bytes;
        _pictures.erase(id);
        _plan.evicted.push_back(id);
    }
}

}  // namespace engine
