#include "hosts/web/CanvasPainter.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/PicturesAhead.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLayout.h"

namespace hosts {

namespace {

// clang-format off
EM_JS(void, page_begin, (int keepFrames, int sweepFrames), {
    GS.painter.begin(keepFrames, sweepFrames);
});
EM_JS(void, page_upload, (double id, const std::uint8_t* pixels, int width, int height), {
    GS.painter.upload(id, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(void, page_release, (double id), {
    GS.painter.release(id);
});
EM_JS(void, page_clip, (int active, float x, float y, float w, float h), {
    GS.painter.clip(active, x, y, w, h);
});
EM_JS(void, page_picture, (double id, const float* f, int fill, int origin, const float* rim, int points), {
    GS.painter.picture(id, HEAPF32.subarray(f >> 2, (f >> 2) + 14), fill, origin,
                       HEAPF32.subarray(rim >> 2, (rim >> 2) + points * 2));
});
EM_JS(float, page_measure, (const char* word, int pixelSize), {
    return GS.painter.wordWidth(UTF8ToString(word), pixelSize);
});
EM_JS(void, page_text, (const char* words, const float* placed, int count, int pixelSize, float lineHeight), {
    GS.painter.text(UTF8ToString(words), HEAPF32.subarray(placed >> 2, (placed >> 2) + count * 6), pixelSize,
                    lineHeight);
});
EM_JS(void, page_particles, (const float* dots, int count), {
    GS.painter.particles(HEAPF32.subarray(dots >> 2, (dots >> 2) + count * 7));
});
EM_JS(void, page_lamp, (float x, float y, float w, float h, int on), {
    GS.painter.lamp(x, y, w, h, on);
});
EM_JS(void, page_screen_tint, (float r, float g, float b, float a, const int* holes, int count), {
    GS.painter.screenTint(r, g, b, a, Array.from(HEAP32.subarray(holes >> 2, (holes >> 2) + count * 4)));
});
EM_JS(void, page_end, (), {
    GS.painter.end();
});
EM_JS(void, page_lift_begin, (), {
    GS.painter.liftBegin();
});
EM_JS(void, page_lifted, (double id, const float* f), {
    GS.painter.lifted(id, HEAPF32.subarray(f >> 2, (f >> 2) + 14));
});
EM_JS(void, page_over_begin, (int patch, int x, int y, int w, int h), {
    GS.painter.overBegin(patch, x, y, w, h);
});
EM_JS(void, page_over_end, (), {
    GS.painter.overEnd();
});
EM_JS(void, page_lift_end, (int patches, int handOver), {
    GS.painter.liftEnd(patches, handOver);
});
EM_JS(int, page_stale, (), {
    return GS.painter.takeStale() ? 1 : 0;
});
EM_JS(void, page_layer, (int width, int height), {
    GS.painter.layerSize(width, height);
});
EM_JS(void, page_region_begin, (int inLayer, int fromLayer, int x, int y, int w, int h, float r, float g, float b), {
    GS.painter.regionBegin(inLayer, fromLayer, x, y, w, h, r, g, b);
});
EM_JS(void, page_region_end, (), {
    GS.painter.regionEnd();
});
EM_JS(void, page_layer_copy, (int x, int y, int w, int h), {
    GS.painter.layerCopy(x, y, w, h);
});
// clang-format on

// Words go to the page as one text, each ended by a unit separator.
constexpr char kRunEnd = '\x1f';

void Clip(const engine::DrawClip& clip) {
    page_clip(clip.active ? 1 : 0, clip.rect.x, clip.rect.y, clip.rect.width, clip.rect.height);
}

bool Covers(const engine::Rect& r, const engine::DrawList& list) {
    return r.x <= 0 && r.y <= 0 && r.xMax() >= static_cast<float>(list.width) &&
           r.yMax() >= static_cast<float>(list.height);
}

// A plain rectangle of a see-through colour over the whole screen.
bool ScreenTint(const engine::DrawCommand& command, const engine::DrawList& list) {
    const auto* plain = std::get_if<engine::PictureCommand>(&command);
    return plain && !plain->texture && plain->picture == 0 && plain->fill == engine::DrawFill::None &&
           plain->rotation == 0 && plain->tint.a < 1 && Covers(plain->rect, list) &&
           (!plain->clip.active || Covers(plain->clip.rect, list));
}

// What may lie over a tint the page shows: so many boxes, covering so much of the screen; more, and
// the canvas paints the tint itself.
constexpr std::size_t kMostTintHoles = 12;
constexpr double kMostTintHoleShare = 0.6;

// What lies over the turned pictures where they are, painted on canvases over them, may take this
// share of the screen at most; more (a turned picture under a whole screen's panel), and the
// screen's canvas paints it all.
constexpr double kMostOverShare = 0.6;

// The rectangle a rectangle turned about its centre covers.
engine::Rect TurnedBox(const engine::Rect& r, float degrees) {
    const float turn = degrees * 3.14159265358979f / 180.f;
    const float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
    const float w = r.width * c + r.height * s, h = r.width * s + r.height * c;
    const engine::Vector2 centre = r.Centre();
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() && outer.yMax() >= inner.yMax();
}

bool OverlapsAny(const std::vector<engine::PaintRegion>& boxes, const engine::PaintRegion& box) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const engine::PaintRegion& b) { return engine::RegionsOverlap(b, box); });
}

// A picture command's numbers as the page takes them: source x, y, w, h; rect x, y, w, h; tint r,
// g, b, a; rotation; fill amount.
std::array<float, 14> Values(const engine::PictureCommand& command) {
    const bool bar =
        command.fill == engine::DrawFill::Horizontal || command.fill == engine::DrawFill::Vertical;
    const engine::Rect rect = bar ? command.FilledRect() : command.rect;
    const engine::Rect source = bar ? command.FilledSource() : command.source;
    return {source.x,       source.y,       source.width,   source.height,    rect.x,
            rect.y,         rect.width,     rect.height,    command.tint.r,   command.tint.g,
            command.tint.b, command.tint.a, command.rotation, command.fillAmount};
}

}  // namespace

void CanvasPainter::Paint(bool lampLit) {
    engine::DrawListBuilder::Build(_list, {.torchOn = lampLit});
    Paint(_list);
}

// Each command's box is worked out again only when it changed.
std::vector<engine::PaintRegion> CanvasPainter::Over(const engine::DrawList& list, std::size_t first,
                                                     const engine::PaintPlanner::Measure& measure) {
    std::vector<Boxed> boxed;
    std::vector<engine::PaintRegion> boxes;
    for (std::size_t i = first; i < list.commands.size(); ++i) {
        const engine::DrawCommand& command = list.commands[i];
        const std::size_t last = _overBoxes.size() - (list.commands.size() - i);
        const bool same = list.commands.size() - i <= _overBoxes.size() && _overBoxes[last].command == command;
        const engine::PaintRegion box =
            same ? _overBoxes[last].box : engine::PaintPlanner::BoundsOf(command, list.width, list.height, measure);
        boxed.push_back({command, box});
        boxes.push_back(box);
    }
    _overBoxes = std::move(boxed);
    return engine::JoinOverlapping(std::move(boxes));
}

void CanvasPainter::Paint(engine::DrawList& list) {
    // A font that arrived since the last frame changes how texts look: everything is painted anew.
    const bool stale = page_stale() != 0;
    if (stale) {
        _planner.Forget();
        _layouts.Clear();
    }
    _layouts.EndFrame();
    // The topmost see-through tint over the screen goes to the page, cut where the commands over
    // it may paint; the canvas has the tint in those boxes instead, under those commands.
    const engine::PaintPlanner::Measure measure = [](const std::string& word, int pixelSize) {
        return page_measure(word.c_str(), pixelSize);
    };
    std::optional<engine::Color> tint;
    _holes.clear();
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        if (!ScreenTint(list.commands[i], list)) continue;
        std::vector<engine::PaintRegion> boxes = Over(list, i + 1, measure);
        long long area = 0;
        for (const engine::PaintRegion& box : boxes)
            area += static_cast<long long>(box.width) * box.height;
        if (boxes.size() > kMostTintHoles || static_cast<double>(area) > kMostTintHoleShare * list.width * list.height)
            break;
        const engine::PictureCommand shade = std::get<engine::PictureCommand>(list.commands[i]);
        tint = shade.tint;
        // The tint's own place in the list takes its boxes.
        std::vector<engine::DrawCommand> local;
        for (const engine::PaintRegion& box : boxes) {
            engine::PictureCommand piece = shade;
            piece.rect = {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                          static_cast<float>(box.height)};
            piece.clip = {};
            local.emplace_back(std::move(piece));
            _holes.insert(_holes.end(), {box.x, box.y, box.width, box.height});
        }
        const auto at = list.commands.erase(list.commands.begin() + static_cast<std::ptrdiff_t>(i));
        list.commands.insert(at, std::make_move_iterator(local.begin()), std::make_move_iterator(local.end()));
        break;
    }
    const std::size_t onCanvas = Lift(list, measure);
    const engine::PaintPlan& plan = _planner.Plan(list, measure, {}, onCanvas);
    for (std::uint64_t picture : plan.evicted) {
        if (_uploaded.erase(picture)) page_release(static_cast<double>(picture));
    }
    page_begin(static_cast<int>(engine::PaintPlanner::kKeepFrames),
               static_cast<int>(engine::PaintPlanner::kSweepFrames));
    page_layer(plan.layerCommands.empty() ? 0 : list.width, plan.layerCommands.empty() ? 0 : list.height);
    for (const engine::PaintPass& pass : plan.layerPasses)
        PaintPass(list, pass, true, false);
    for (const engine::PaintPass& pass : plan.screenPasses)
        PaintPass(list, pass, false, !plan.layerCommands.empty());
    for (const engine::PaintRegion& r : plan.layerCopies)
        page_layer_copy(r.x, r.y, r.width, r.height);
    PaintLifted(list, onCanvas, stale);
    const engine::Color shade = tint.value_or(engine::Color{0, 0, 0, 0});
    page_screen_tint(shade.r, shade.g, shade.b, shade.a, _holes.data(), static_cast<int>(_holes.size() / 4));
    page_end();
    const bool handedAhead = UploadAhead(list.hidden);
    for (const engine::PictureCommand* shown : Shown(list)) _idleUploaded.erase(shown->picture);
    // Not under a cover (the loading screen's bar moves on: a picture's read would stall it), nor
    // with turned pictures moving over the screen (not a quiet frame, however little of the
    // screen's canvas it repaints).
    if (!handedAhead && list.hidden.empty() && _places.empty() && Quiet(plan, list)) UploadIdle(list);
}

// A frame that repaints little of the screen (a still screen, a button's glow).
bool CanvasPainter::Quiet(const engine::PaintPlan& plan, const engine::DrawList& list) {
    long long painted = 0;
    for (const auto* passes : {&plan.layerPasses, &plan.screenPasses})
        for (const engine::PaintPass& pass : *passes)
            painted += static_cast<long long>(pass.region.width) * pass.region.height;
    return !plan.shift && painted * kQuietShare <= static_cast<long long>(list.width) * list.height;
}

// Every picture the list draws.
std::vector<const engine::PictureCommand*> CanvasPainter::Shown(const engine::DrawList& list) {
    std::vector<const engine::PictureCommand*> shown;
    if (_idleUploaded.empty()) return shown;
    for (const engine::DrawCommand& command : list.commands)
        if (const auto* picture = std::get_if<engine::PictureCommand>(&command); picture && picture->texture)
            shown.push_back(picture);
    return shown;
}

void CanvasPainter::UploadIdle(const engine::DrawList& list) {
    // Named ahead (a full-screen ad loaded) first.
    for (std::weak_ptr<engine::Texture2D>& named : engine::PicturesAhead::Take())
        if (const auto texture = named.lock(); texture && _idleTried.insert(texture->GetInstanceID()).second)
            _idleWanted.push_back(std::move(named));
    if (_idleWanted.empty() && ++_idleFrames >= kIdleLookFrames) {
        _idleFrames = 0;
        // What went away unshown is let go; what is made and not handed over yet, wanted.
        for (auto it = _idleUploaded.begin(); it != _idleUploaded.end();) {
            const auto uploaded = _uploaded.find(it->first);
            if (uploaded != _uploaded.end() && !uploaded->second.expired()) {
                ++it;
                continue;
            }
            if (uploaded != _uploaded.end()) {
                page_release(static_cast<double>(it->first));
                _uploaded.erase(uploaded);
            }
            it = _idleUploaded.erase(it);
        }
        // Every picture of the loaded scenes, shown or not (a pop-up is made hidden, under a
        // screen that may be hidden too).
        std::vector<std::shared_ptr<engine::Texture2D>> found;
        for (const engine::Image* image : engine::FindObjectsOfType<engine::Image>(true)) {
            if (!image->sprite || !image->sprite->texture()) continue;
            const std::shared_ptr<engine::Texture2D>& texture = image->sprite->texture();
            const std::uint64_t id = texture->GetInstanceID();
            if (!_uploaded.contains(id) && _idleTried.insert(id).second) found.push_back(texture);
        }
        // The largest first (taken from the back): they are what a frame that opens them feels.
        const auto pixels = [](const std::shared_ptr<engine::Texture2D>& t) {
            return static_cast<long long>(t->width()) * t->height();
        };
        std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) { return pixels(a) < pixels(b); });
        _idleWanted.insert(_idleWanted.begin(), found.begin(), found.end());
    }
    std::size_t held = 0;
    for (const auto& [id, bytes] : _idleUploaded) held += bytes;
    const std::size_t most =
        std::max(kIdleMostBytes, 2 * static_cast<std::size_t>(list.width) * static_cast<std::size_t>(list.height) * 4);
    // A step at a time, one at least a frame: a picture read from its file, then (in the same
    // frame if there is time left, else the next) handed to the page, so that a large picture
    // splits its cost over two quiet frames.
    const double start = emscripten_get_now();
    for (bool first = true; first || emscripten_get_now() - start <= kAheadMs; first = false) {
        if (const std::shared_ptr<engine::Texture2D> texture = std::exchange(_idleRead, {}).lock()) {
            if (_uploaded.contains(texture->GetInstanceID())) continue;  // shown meanwhile
            try {
                Upload(texture->GetInstanceID(), texture);
            } catch (const std::runtime_error&) {
                continue;  // read (or failed) as it is first drawn
            }
            // The page has its copy: the module's memory does not hold pictures no one shows yet.
            texture->ReleasePixels();
            const std::size_t bytes = static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
            _idleUploaded[texture->GetInstanceID()] = bytes;
            held += bytes;
            continue;
        }
        if (_idleWanted.empty()) return;
        const std::shared_ptr<engine::Texture2D> texture = _idleWanted.back().lock();
        _idleWanted.pop_back();
        if (!texture || _uploaded.contains(texture->GetInstanceID())) continue;
        const std::size_t bytes = static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
        if (held + bytes > most) {
            _idleTried.erase(texture->GetInstanceID());  // looked for again once some are shown
            continue;
        }
        try {
            texture->pixels();
        } catch (const std::runtime_error&) {
            continue;  // read (or failed) as it is first drawn
        }
        _idleRead = texture;
    }
}

bool CanvasPainter::UploadAhead(const std::vector<engine::PictureCommand>& hidden) {
    const double start = emscripten_get_now();
    bool handed = false;
    for (const engine::PictureCommand& command : hidden) {
        if (emscripten_get_now() - start > kAheadMs) return true;
        if (!command.texture || _uploaded.contains(command.picture)) continue;
        handed = true;
        try {
            Upload(command);
        } catch (const std::runtime_error&) {
            // A picture that cannot be read yet is read (or fails) as it is first drawn.
        }
    }
    return handed;
}

void CanvasPainter::PaintPass(const engine::DrawList& list, const engine::PaintPass& pass, bool inLayer,
                              bool fromLayer) {
    const engine::PaintRegion& r = pass.region;
    page_region_begin(inLayer ? 1 : 0, fromLayer ? 1 : 0, r.x, r.y, r.width, r.height, list.background.r,
                      list.background.g, list.background.b);
    for (std::size_t i : pass.commands)
        Command(list.commands[i]);
    page_region_end();
}

void CanvasPainter::Command(const engine::DrawCommand& command) {
    if (auto* picture = std::get_if<engine::PictureCommand>(&command)) {
        Picture(*picture);
    } else if (auto* text = std::get_if<engine::TextCommand>(&command)) {
        Text(*text);
    } else if (auto* particles = std::get_if<engine::ParticlesCommand>(&command)) {
        Particles(*particles);
    } else if (auto* torch = std::get_if<engine::TorchCommand>(&command)) {
        page_lamp(torch->lamp.x, torch->lamp.y, torch->lamp.width, torch->lamp.height, torch->on ? 1 : 0);
    }
}

std::size_t CanvasPainter::Lift(engine::DrawList& list, const engine::PaintPlanner::Measure& measure) {
    std::vector<engine::DrawCommand>& commands = list.commands;
    // A picture the compositor can turn as the canvas would: whole, inside its clip.
    const auto liftable = [this](const engine::DrawCommand& command) {
        const auto* picture = std::get_if<engine::PictureCommand>(&command);
        if (!picture || !picture->texture || picture->fill != engine::DrawFill::None) return false;
        if (picture->rotation == 0 && !_liftedPictures.contains(picture->picture)) return false;
        return !picture->clip.active || Contains(picture->clip.rect, TurnedBox(picture->rect, picture->rotation));
    };
    constexpr int kCanvas = -2, kElement = -1, kOver = 0;
    std::vector<int> where(commands.size(), kCanvas);
    std::vector<engine::PaintRegion> boxes(commands.size()), elements, over;
    std::unordered_set<std::uint64_t> lifted;
    bool particlesOver = false;
    // Bottom first: what lies over an element goes over the elements, and so does what lies over that.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const bool lift = liftable(commands[i]);
        if (!lift && elements.empty()) continue;
        const engine::PaintRegion box = boxes[i] = engine::PaintPlanner::BoundsOf(commands[i], list.width, list.height, measure);
        const bool underOver = OverlapsAny(over, box);
        if (lift && !underOver) {
            where[i] = kElement;
            elements.push_back(box);
            lifted.insert(std::get<engine::PictureCommand>(commands[i]).picture);
        } else if (underOver || OverlapsAny(elements, box)) {
            where[i] = kOver;
            over.push_back(box);
            // Added light cannot be laid on a see-through canvas and blended over what is under it.
            particlesOver = particlesOver || std::holds_alternative<engine::ParticlesCommand>(commands[i]);
        }
    }
    // What lies over the elements, on a canvas for each patch of it apart from the others.
    std::vector<engine::PaintRegion> patches = engine::JoinOverlapping(over);
    double overArea = 0;
    for (const engine::PaintRegion& patch : patches)
        overArea += static_cast<double>(patch.width) * patch.height;
    _places.clear();
    const bool none = elements.empty() || particlesOver || overArea > kMostOverShare * list.width * list.height;
    // Whether a picture the page showed as an element last frame is painted on a canvas now.
    _handOver = std::any_of(commands.begin(), commands.end(), [&](const engine::DrawCommand& command) {
        const auto* picture = std::get_if<engine::PictureCommand>(&command);
        return picture && _liftedPictures.contains(picture->picture) && (none || !lifted.contains(picture->picture));
    });
    if (none) {
        _liftedPictures.clear();
        _overWanted.clear();
        return commands.size();
    }
    std::vector<engine::DrawCommand> ordered;
    ordered.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (where[i] == kCanvas) ordered.push_back(std::move(commands[i]));
    }
    const std::size_t onCanvas = ordered.size();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (where[i] == kCanvas) continue;
        int place = kElement;
        if (where[i] == kOver) {
            const auto patch = std::find_if(patches.begin(), patches.end(),
                                            [&](const engine::PaintRegion& p) { return engine::RegionsOverlap(p, boxes[i]); });
            // A command that paints nothing has no patch.
            if (patch == patches.end()) continue;
            place = static_cast<int>(patch - patches.begin());
        }
        ordered.push_back(std::move(commands[i]));
        _places.push_back(place);
    }
    commands = std::move(ordered);
    _liftedPictures = std::move(lifted);
    _overWanted = std::move(patches);
    return onCanvas;
}

void CanvasPainter::PaintLifted(const engine::DrawList& list, std::size_t first, bool stale) {
    page_lift_begin();
    std::vector<std::vector<engine::DrawCommand>> over(_overWanted.size());
    for (std::size_t i = first; i < list.commands.size(); ++i) {
        const engine::DrawCommand& command = list.commands[i];
        if (const int place = _places[i - first]; place >= 0) {
            over[static_cast<std::size_t>(place)].push_back(command);
            continue;
        }
        const auto& picture = std::get<engine::PictureCommand>(command);
        Upload(picture);
        page_lifted(static_cast<double>(picture.picture), Values(picture).data());
    }
    // Each patch repainted when what lies there changed.
    for (std::size_t k = 0; k < over.size(); ++k) {
        const bool same = !stale && k < _overShown.size() && over[k] == _overShown[k] && _overWanted[k] == _overRegions[k];
        if (same) continue;
        const engine::PaintRegion& r = _overWanted[k];
        page_over_begin(static_cast<int>(k), r.x, r.y, r.width, r.height);
        for (const engine::DrawCommand& command : over[k])
            Command(command);
        page_over_end();
    }
    page_lift_end(static_cast<int>(over.size()), _handOver ? 1 : 0);
    _overShown = std::move(over);
    _overRegions = _overWanted;
}

void CanvasPainter::Upload(const engine::PictureCommand& command) {
    if (command.texture) Upload(command.picture, command.texture);
}

void CanvasPainter::Upload(std::uint64_t id, const std::shared_ptr<engine::Texture2D>& texture) {
    if (_uploaded.contains(id)) return;
    page_upload(static_cast<double>(id), texture->pixels().data(), texture->width(), texture->height());
    _uploaded.emplace(id, texture);
}

void CanvasPainter::Picture(const engine::PictureCommand& command) {
    Upload(command);
    Clip(command.clip);
    const std::array<float, 14> values = Values(command);
    static_assert(sizeof(engine::Vector2) == 2 * sizeof(float));
    page_picture(command.texture ? static_cast<double>(command.picture) : 0.0, values.data(),
                 static_cast<int>(command.fill), command.fillOrigin,
                 reinterpret_cast<const float*>(command.sweep.data()), static_cast<int>(command.sweep.size()));
}

// The engine lays the words out by the browser's measure of them; the page draws each word where
// the layout put it, in the font its script takes.
void CanvasPainter::Text(const engine::TextCommand& command) {
    Clip(command.clip);
    const int pixelSize = command.pixelSize;
    const engine::Rect box = command.box;
    const std::vector<engine::TextLine>& lines = _layouts.Lay(
        command.runs, command.overflow, box.width, box.height, pixelSize,
        [pixelSize](const std::string& word) { return page_measure(word.c_str(), pixelSize); });
    const float lineHeight = command.lineHeight;
    const int anchor = static_cast<int>(command.alignment);
    const int column = anchor % 3, row = anchor / 3;
    const float totalHeight = lineHeight * static_cast<float>(lines.size());
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - totalHeight) / 2 : box.yMax() - totalHeight;
    std::string words;
    std::vector<float> placed;
    for (const auto& line : lines) {
        float x = column == 0   ? box.x
                  : column == 1 ? box.x + (box.width - line.width) / 2
                                : box.xMax() - line.width;
        for (const auto& piece : line.pieces) {
            words += piece.text;
            words += kRunEnd;
            placed.insert(placed.end(), {x, y, piece.color.r, piece.color.g, piece.color.b, piece.color.a});
            x += piece.advance;
        }
        y += lineHeight;
    }
    if (!placed.empty())
        page_text(words.c_str(), placed.data(), static_cast<int>(placed.size() / 6), pixelSize, lineHeight);
}

void CanvasPainter::Particles(const engine::ParticlesCommand& command) {
    Clip(command.clip);
    std::vector<float> dots;
    dots.reserve(command.dots.size() * 7);
    for (const engine::ParticleDot& dot : command.dots)
        dots.insert(dots.end(), {dot.centre.x, dot.centre.y, dot.size, dot.color.r, dot.color.g, dot.color.b,
                                 dot.color.a});
    page_particles(dots.data(), static_cast<int>(command.dots.size()));
}

}  // namespace hosts
