#include "hosts/desktop/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/render/DrawListBuilder.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/ExpectedTexts.h"
#include "engine/ui/TextLayout.h"

namespace hosts {

namespace {

// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128. Clamping
// comes first, so that a value above 1 does not wrap around in the byte.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255.f));
}

// The tests for invisible (alpha 0) and opaque (alpha 255) are made on these rounded bytes. An
// alpha of 0.001 therefore counts as invisible and one of 0.999 as opaque.
SDL_Color ToSdl(engine::Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

SDL_FRect ToFRect(engine::Rect r) {
    return {r.x, r.y, r.width, r.height};
}

// The clip in whole pixels, covering every pixel it touches.
SDL_Rect ClipRect(const engine::DrawClip& clip) {
    return {static_cast<int>(std::floor(clip.rect.x)), static_cast<int>(std::floor(clip.rect.y)),
            static_cast<int>(std::ceil(clip.rect.width)), static_cast<int>(std::ceil(clip.rect.height))};
}

// The part of a `w` x `h` screen that a command under `clip` may draw on.
SDL_Rect VisibleOf(const engine::DrawClip& clip, int w, int h) {
    const SDL_Rect screen{0, 0, w, h};
    if (!clip.active) return screen;
    const SDL_Rect rect = ClipRect(clip);
    SDL_Rect visible;
    // With no overlap the result is an empty rectangle. LargerThanShown then holds for any
    // unrotated picture that has a size, so a picture wholly outside its clip gets no texture made
    // at its own size.
    if (!SDL_IntersectRect(&rect, &screen, &visible)) return {0, 0, 0, 0};
    return visible;
}

// Whether a picture of `w` x `h` pixels is larger than what shows of it (a long list's backing):
// it is drawn scaled in the part that shows, with no texture of its size.
bool LargerThanShown(int w, int h, const SDL_Rect& visible, double rotation) {
    // Areas are compared: 540 x 4000 is 2,160,000 pixels against 518,400 for a 540 x 960 screen.
    // The products are taken in long long because a very long list could overflow an int. Rotated
    // pictures are left out since PaintScaled does not rotate.
    return static_cast<long long>(w) * h > static_cast<long long>(visible.w) * visible.h && rotation == 0;
}

// Whether PaintPicture draws the picture through a texture of its size on the screen (set in
// `width` x `height`), rather than from the picture at its own size.
bool SizedAt(const engine::PictureCommand& picture, int screenWidth, int screenHeight, int* width, int* height) {
    *width = static_cast<int>(picture.rect.width);
    *height = static_cast<int>(picture.rect.height);
    if (picture.fill == engine::DrawFill::Radial360 || *width <= 0 || *height <= 0) return false;
    return !LargerThanShown(*width, *height, VisibleOf(picture.clip, screenWidth, screenHeight), picture.rotation);
}

// The whole pixel a coordinate is painted at, as the paint plan counts it.
int Pixel(float coordinate) {
    return engine::PaintPlanner::Pixel(coordinate);
}

// Rectangles that do not meet give a width or height of 0, never a negative one. For x ranges 0 to
// 10 and 20 to 30 the width is max(0, 10 - 20) = 0, which PaintScaled takes as nothing to draw.
engine::Rect Intersect(engine::Rect a, engine::Rect b) {
    float x = std::max(a.x, b.x);
    float y = std::max(a.y, b.y);
    return {x, y, std::max(0.f, std::min(a.xMax(), b.xMax()) - x),
            std::max(0.f, std::min(a.yMax(), b.yMax()) - y)};
}

// Into `out`, the parts of `region` outside `hole`: the bands above and below it, and those
// beside it between them.
void AddOutside(const SDL_Rect& region, const SDL_Rect& hole, std::vector<SDL_Rect>* out) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&region, &hole, &both)) {
        out->push_back(region);
        return;
    }
    const int bottom = region.y + region.h, right = region.x + region.w;
    const SDL_Rect parts[] = {{region.x, region.y, region.w, both.y - region.y},
                              {region.x, both.y + both.h, region.w, bottom - (both.y + both.h)},
                              {region.x, both.y, both.x - region.x, both.h},
                              {both.x + both.w, both.y, right - (both.x + both.w), both.h}};
    for (const SDL_Rect& part : parts) {
        if (part.w > 0 && part.h > 0) out->push_back(part);
    }
}

// The pixels of `regions` in rectangles that do not overlap.
std::vector<SDL_Rect> Disjoint(const std::vector<SDL_Rect>& regions) {
    std::vector<SDL_Rect> out;
    for (const SDL_Rect& region : regions) {
        std::vector<SDL_Rect> pieces{region};
        for (const SDL_Rect& kept : out) {
            std::vector<SDL_Rect> left;
            for (const SDL_Rect& piece : pieces)
                AddOutside(piece, kept, &left);
            pieces = std::move(left);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, SDL_Surface* output)
    : _renderer(renderer), _output(output), _pictures(renderer), _retained(SDL_RenderGetWindow(renderer) == nullptr) {
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    constexpr int kDot = 32;
    std::vector<std::uint8_t> dot(kDot * kDot * 4);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kDot * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kDot * 2 - 1;
            float falloff = engine::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            std::uint8_t* p = &dot[static_cast<std::size_t>(y * kDot + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = Byte(falloff * falloff * (3 - 2 * falloff));
        }
    }
    _dot = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kDot, kDot);
    if (_dot) {
        SDL_UpdateTexture(_dot, nullptr, dot.data(), kDot * 4);
        SDL_SetTextureBlendMode(_dot, SDL_BLENDMODE_ADD);
    }
}

UiRenderer::~UiRenderer() {
    DropTargets();
    if (_turned) SDL_DestroyTexture(_turned);
    if (_dot) SDL_DestroyTexture(_dot);
    for (auto& [key, text] : _texts)
        SDL_DestroyTexture(text.texture);
}

void UiRenderer::ForgetTextures() {
    DropTargets();
    if (_turned) SDL_DestroyTexture(_turned);
    _turned = nullptr;
    _turnedWidth = _turnedHeight = 0;
    _pictures.Clear();
    for (auto& [key, text] : _texts)
        SDL_DestroyTexture(text.texture);
    _texts.clear();
    _textBytes = 0;
}

void UiRenderer::Draw() {
    if (engine::ExpectedTexts::version() != _expectedTexts) {
        _expectedTexts = engine::ExpectedTexts::version();
        _fontBook.Expect(engine::ExpectedTexts::All());
    }
    // Now and then, on a frame with nothing to paint, what is expected to show next is looked at.
    _aheadAsked = _idle && _frame >= _nextAhead;
    if (_aheadAsked) _nextAhead = _frame + kAheadEvery;
    engine::DrawListBuilder::Build(_list, {.torchOn = _torchOn, .ahead = _aheadAsked});
    Paint(_list);
}

void UiRenderer::Paint(const engine::DrawList& list) {
    _paintStart = std::chrono::steady_clock::now();
    ++_frame;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _pictures.SetBudget(std::max<std::size_t>(
        static_cast<std::size_t>(w) * h * 4 * PictureCache::kBudgetEighths / 8, 1u << 20));
    // An offscreen software renderer's output keeps its pixels, and they are ours to read and
    // write: the screen is painted straight into it. Else the screen is kept in a texture of its
    // own (a window shows a new picture each frame), from which the layer takes what settled.
    SDL_Texture* output = SDL_GetRenderTarget(_renderer);
    const bool direct = _retained && _software && BlendsOutput(output);
    if (_screenWidth != w || _screenHeight != h || (direct && _screen)) DropTargets();
    _screenWidth = w;
    _screenHeight = h;
    if (!_screen && !direct) {
        _screen = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
        _planner.Forget();
    }
    const bool screen = _screen || direct;
    const auto measure = [this](const std::string& word, int pixelSize) { return _fontBook.Width(word, pixelSize); };
    // A flash over the whole screen is laid over the screen's copy to the output, with what lies
    // above it: its coming and going repaints nothing under it.
    const std::size_t tint = screen ? ScreenTint(list, w, h, measure, _retained && BlendsOutput(output)) : kNone;
    // Painted straight into the output, the screen is lost where a flash and what lies over it
    // were laid: where they go or change, it is repainted over the layer. A flash that comes is
    // laid over all of it.
    const bool tinted = direct && !_over.empty();
    if (direct && tint == kNone && tinted) _planner.Repaint({0, 0, w, h});
    bool layAll = false;
    if (direct && tint != kNone) {
        const std::vector<SDL_Rect> changed = OverChanged(list, tint, measure);
        layAll = !tinted;
        for (const SDL_Rect& region : changed) {
            if (tinted) _planner.Repaint({region.x, region.y, region.w, region.h});
        }
    }
    // Pixels are moved within the screen by the software renderer, whose copy minds the overlap
    // (others may not read the texture they draw into; they paint fast enough anyway); in an
    // output under a flash laid before, only with nothing over it (the pixels moved keep their
    // flash), and not as it goes.
    const bool moves = screen && _software && !(tinted && (tint == kNone || tint + 1 < list.commands.size()));
    const engine::PaintPlan& plan = _planner.Plan(
        list, measure,
        moves ? engine::PaintPlanner::Opaque([this, w, h](const engine::PictureCommand& picture,
                                                          std::vector<engine::PaintRegion>& parts) {
            return OpaqueParts(picture, w, h, parts);
        })
              : engine::PaintPlanner::Opaque(),
        tint);
    for (std::uint64_t picture : plan.evicted)
        _pictures.Drop(picture);
    // Every picture on the screen is in use, painted again this frame or not.
    for (const engine::DrawCommand& command : list.commands) {
        const auto* picture = std::get_if<engine::PictureCommand>(&command);
        if (!picture || !picture->texture) continue;
        int width = 0, height = 0;
        if (SizedAt(*picture, w, h, &width, &height))
            _pictures.Shown(*picture, width, height, ToSdl(picture->tint));
        else
            _pictures.Shown(*picture, 0, 0, ToSdl(picture->tint));
    }
    // A layer with no commands is kept for the next (a texture of the screen's size costs as
    // much to make as to paint).
    const bool layer = !plan.layerCommands.empty();
    if (layer && !_layer) {
        _layer = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
        _layerWidth = w;
        _layerHeight = h;
    }
    // What of the screen changed, for an output that keeps the rest: rectangles that do not
    // overlap (a flash is blended into each once).
    std::vector<SDL_Rect> shown;
    const SDL_Rect moved =
        plan.shift ? SDL_Rect{plan.shift->region.x, plan.shift->region.y, plan.shift->region.width,
                              plan.shift->region.height}
                   : SDL_Rect{0, 0, 0, 0};
    if (plan.shift) shown.push_back(moved);
    // Of a screen painted straight into the output, where it was painted this frame (the pixels
    // moved keep the flash they had).
    std::vector<SDL_Rect> painted;
    for (const engine::PaintPass& pass : plan.screenPasses) {
        const SDL_Rect region{pass.region.x, pass.region.y, pass.region.width, pass.region.height};
        AddOutside(region, moved, &shown);
        painted.push_back(region);
    }
    if (layer && (!_layer || SDL_SetRenderTarget(_renderer, _layer) != 0)) {
        // No layer to be had: every command goes straight to the screen, all of it.
        DropLayer();
        SDL_SetRenderTarget(_renderer, _screen ? _screen : output);
        std::vector<std::size_t> all(std::min(tint, list.commands.size()));
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = i;
        PaintPass(list, {{0, 0, w, h}, all}, nullptr);
        _planner.Forget();
        shown = {{0, 0, w, h}};
        painted = shown;
    } else {
        for (const engine::PaintPass& pass : plan.layerPasses)
            PaintPass(list, pass, nullptr);
        SDL_SetRenderTarget(_renderer, _screen ? _screen : output);
        if (plan.shift) MovePixels(*plan.shift);
        for (const engine::PaintPass& pass : plan.screenPasses)
            PaintPass(list, pass, layer ? _layer : nullptr);
        for (const engine::PaintRegion& region : plan.layerCopies)
            CopyIntoLayer(list, plan, {region.x, region.y, region.width, region.height}, output, tinted, measure);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Whether anything was copied or laid out.
    const bool shownOut = !shown.empty() || (direct && tint != kNone && (layAll || !painted.empty()));
    if (_screen) {
        CopyOut(list, tint, std::move(shown), output, measure);
    } else if (direct && tint != kNone) {
        LayOver(list, tint, layAll ? std::vector<SDL_Rect>{{0, 0, w, h}} : Disjoint(painted));
    } else if (direct) {
        _over.clear();
        _overBounds.clear();
    }
    for (std::size_t command : _leftOut) {
        if (command < tint) _planner.Unpainted(command);
    }
    _idle = plan.layerPasses.empty() && plan.screenPasses.empty() && plan.layerCopies.empty() &&
            !plan.shift && !shownOut && _leftOut.empty();
    _leftOut.clear();
    if (_aheadAsked || !list.ahead.empty()) Expect(list.ahead, w, h);
    _aheadAsked = false;
    // What is expected is made a piece at a time, on frames that paint nothing once the screen
    // has been still a while (not between the shots of a firing view).
    _stillFrames = _idle ? _stillFrames + 1 : 0;
    if (_stillFrames > kStillBeforeAhead) _pictures.MakeExpected();
    _pictures.EndFrame();
    // The texture turned pictures are worked out in goes once none has been drawn for a while.
    if (_turned && _frame - _turnedFrame > kKeepTurned) {
        SDL_DestroyTexture(_turned);
        _turned = nullptr;
        _turnedWidth = _turnedHeight = 0;
    }
    _layouts.EndFrame();
    KeepTextsToBudget(static_cast<std::size_t>(w) * h * 4 / kTextBudgetPart);
}

void UiRenderer::KeepTextsToBudget(std::size_t budget) {
    // Rendered texts not drawn for a while are dropped, so changing labels do not pile up; past
    // the budget, those drawn longest ago go first, none drawn this frame.
    std::vector<std::pair<std::uint64_t, decltype(_texts)::iterator>> unused;
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastUsed > engine::PaintPlanner::kKeepFrames) {
            _textBytes -= std::min(_textBytes, TextBytes(it->second));
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
            continue;
        }
        if (it->second.lastUsed != _frame) unused.emplace_back(it->second.lastUsed, it);
        ++it;
    }
    if (_textBytes <= budget) return;
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUsed, it] : unused) {
        if (_textBytes <= budget) break;
        _textBytes -= std::min(_textBytes, TextBytes(it->second));
        SDL_DestroyTexture(it->second.texture);
        _texts.erase(it);
    }
}

void UiRenderer::MovePixels(const engine::PaintShift& shift) {
    const SDL_Rect region{shift.region.x, shift.region.y, shift.region.width, shift.region.height};
    // Where the pixels that stay inside the region go, and where they are now.
    const SDL_Rect away{region.x + shift.dx, region.y + shift.dy, region.w, region.h};
    SDL_Rect moved;
    if (!SDL_IntersectRect(&region, &away, &moved)) return;
    const SDL_Rect from{moved.x - shift.dx, moved.y - shift.dy, moved.w, moved.h};
    ++_moves;
    if (_screen) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetTextureBlendMode(_screen, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, _screen, &from, &moved);
        return;
    }
    // Within the output's own pixels, rows taken in the order that reads each before it is written.
    SDL_RenderFlush(_renderer);
    if (SDL_MUSTLOCK(_output) && SDL_LockSurface(_output) != 0) return;
    auto* pixels = static_cast<std::uint8_t*>(_output->pixels);
    const std::ptrdiff_t pitch = _output->pitch;
    const std::size_t bytes = static_cast<std::size_t>(moved.w) * 4;
    for (int k = 0; k < moved.h; ++k) {
        const int row = shift.dy > 0 ? moved.h - 1 - k : k;
        std::memmove(pixels + (moved.y + row) * pitch + static_cast<std::ptrdiff_t>(moved.x) * 4,
                     pixels + (from.y + row) * pitch + static_cast<std::ptrdiff_t>(from.x) * 4, bytes);
    }
    if (SDL_MUSTLOCK(_output)) SDL_UnlockSurface(_output);
}

bool UiRenderer::OpaqueParts(const engine::PictureCommand& command, int width, int height,
                             std::vector<engine::PaintRegion>& parts) const {
    // As PaintPicture paints it.
    const SDL_Color tint = ToSdl(command.tint);
    if (command.fill == engine::DrawFill::Radial360 || command.rotation != 0) return false;
    const SDL_Rect visible = VisibleOf(command.clip, width, height);
    std::array<SDL_Rect, 2> opaque{};
    int x = 0, y = 0;
    if (!command.texture) {
        const engine::Rect rect = command.FilledRect();
        if (tint.a == 255)
            opaque[0] = {Pixel(rect.x), Pixel(rect.y), static_cast<int>(rect.width), static_cast<int>(rect.height)};
    } else {
        const int w = static_cast<int>(command.rect.width), h = static_cast<int>(command.rect.height);
        if (w <= 0 || h <= 0) return true;
        // Scaled to the part that shows: moved, it is not the same pixels moved.
        if (LargerThanShown(w, h, visible, command.rotation)) return false;
        if (tint.a != 255 || command.fill != engine::DrawFill::None) return true;
        opaque = _pictures.Opaque(command) ? std::array<SDL_Rect, 2>{SDL_Rect{0, 0, w, h}, SDL_Rect{0, 0, 0, 0}}
                                           : _pictures.OpaqueBands(command, w, h);
        x = Pixel(command.rect.x);
        y = Pixel(command.rect.y);
    }
    for (SDL_Rect part : opaque) {
        part.x += x;
        part.y += y;
        SDL_Rect shown;
        if (part.w > 0 && part.h > 0 && SDL_IntersectRect(&part, &visible, &shown))
            parts.push_back({shown.x, shown.y, shown.w, shown.h});
    }
    return true;
}

std::size_t UiRenderer::ScreenTint(const engine::DrawList& list, int w, int h,
                                   const engine::PaintPlanner::Measure& measure, bool anyOver) {
    // Above it no more than a few small commands (a banner, the torch), laid again wherever the
    // screen under them changes; or, on an output that keeps its pixels, anything (a pop-up over
    // its backdrop), laid again where it changes.
    constexpr std::size_t kMostOver = 4;
    const long long most = static_cast<long long>(w) * h / 8;
    long long over = 0;
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        const auto* picture = std::get_if<engine::PictureCommand>(&list.commands[i]);
        const Uint8 alpha = picture ? ToSdl(picture->tint).a : 0;
        if (picture && !picture->texture && picture->fill == engine::DrawFill::None && picture->rotation == 0 &&
            alpha > 0 && alpha < 255 && !picture->clip.active && picture->rect.x <= 0 && picture->rect.y <= 0 &&
            picture->rect.xMax() >= static_cast<float>(w) && picture->rect.yMax() >= static_cast<float>(h))
            return i;
        if (anyOver) continue;
        if (list.commands.size() - i > kMostOver) return kNone;
        const engine::PaintRegion bounds = engine::PaintPlanner::BoundsOf(list.commands[i], w, h, measure);
        over += static_cast<long long>(bounds.width) * bounds.height;
        if (over > most) return kNone;
    }
    return kNone;
}

std::vector<SDL_Rect> UiRenderer::OverChanged(const engine::DrawList& list, std::size_t tint,
                                              const engine::PaintPlanner::Measure& measure) {
    std::vector<engine::PaintRegion> bounds;
    for (std::size_t i = tint; i < list.commands.size(); ++i)
        bounds.push_back(engine::PaintPlanner::BoundsOf(list.commands[i], _screenWidth, _screenHeight, measure));
    const std::size_t n = list.commands.size() - tint;
    // The same see-through colour under them as last frame: only where they changed.
    const bool sameTint = !_overLeftOut && !_over.empty() && n > 0 && _over.front() == list.commands[tint];
    std::vector<engine::PaintRegion> changed;
    if (!sameTint) {
        changed.push_back({0, 0, _screenWidth, _screenHeight});
    } else if (_over.size() != n) {
        changed.insert(changed.end(), _overBounds.begin() + 1, _overBounds.end());
        changed.insert(changed.end(), bounds.begin() + 1, bounds.end());
    } else {
        for (std::size_t k = 1; k < n; ++k) {
            if (_over[k] == list.commands[tint + k]) continue;
            changed.push_back(_overBounds[k]);
            changed.push_back(bounds[k]);
        }
    }
    _overBounds = std::move(bounds);
    engine::PaintRegion all;
    for (const engine::PaintRegion& region : changed) {
        if (region.width <= 0 || region.height <= 0) continue;
        if (all.width <= 0 || all.height <= 0) {
            all = region;
            continue;
        }
        const int x = std::min(all.x, region.x), y = std::min(all.y, region.y);
        all = {x, y, std::max(all.x + all.width, region.x + region.width) - x,
               std::max(all.y + all.height, region.y + region.height) - y};
    }
    if (all.width <= 0 || all.height <= 0) return {};
    return {{all.x, all.y, all.width, all.height}};
}

void UiRenderer::CopyOut(const engine::DrawList& list, std::size_t tint, std::vector<SDL_Rect> shown,
                         SDL_Texture* output, const engine::PaintPlanner::Measure& measure) {
    SDL_SetRenderTarget(_renderer, output);
    SDL_SetTextureBlendMode(_screen, SDL_BLENDMODE_NONE);
    if (tint == kNone) {
        // A window shows a new picture each frame; what keeps its pixels is given again what
        // changed, or all of it after commands were laid over it.
        if (!_retained || !_over.empty()) shown = {{0, 0, _screenWidth, _screenHeight}};
        _over.clear();
        _overBounds.clear();
        for (const SDL_Rect& region : shown)
            SDL_RenderCopy(_renderer, _screen, &region, &region);
        return;
    }
    if (_retained) {
        // Where the commands over the see-through colour changed, as well as under them; the
        // regions joined where they overlap, so that none is tinted twice.
        for (const SDL_Rect& region : OverChanged(list, tint, measure))
            shown.push_back(region);
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t i = 0; i < shown.size() && !joined; ++i) {
                for (std::size_t j = i + 1; j < shown.size() && !joined; ++j) {
                    if (!SDL_HasIntersection(&shown[i], &shown[j])) continue;
                    SDL_UnionRect(&shown[i], &shown[j], &shown[i]);
                    shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    } else {
        shown = {{0, 0, _screenWidth, _screenHeight}};
    }
    std::vector<std::size_t> over;
    for (std::size_t i = tint; i < list.commands.size(); ++i)
        over.push_back(i);
    const std::size_t leftOut = _leftOut.size();
    if (BlendsOutput(output)) {
        // The colour blended straight into the output's pixels, then what lies above it.
        for (const SDL_Rect& region : shown)
            SDL_RenderCopy(_renderer, _screen, &region, &region);
        SDL_RenderFlush(_renderer);
        const SDL_Color colour = ToSdl(std::get<engine::PictureCommand>(list.commands[tint]).tint);
        for (const SDL_Rect& region : shown)
            BlendOutput(region, colour);
        over.erase(over.begin());
        // A pop-up's new pictures over a screen that this frame repainted much of come a frame later.
        _pictures.HoldNew(PopUpOver(list, tint) && std::chrono::steady_clock::now() - _paintStart > kBusyPaint);
        for (const SDL_Rect& region : shown)
            PaintPass(list, {{region.x, region.y, region.w, region.h}, over}, nullptr, true);
        _pictures.HoldNew(false);
    } else {
        for (const SDL_Rect& region : shown)
            PaintPass(list, {{region.x, region.y, region.w, region.h}, over}, _screen);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _overLeftOut = _leftOut.size() != leftOut;
    _over.assign(list.commands.begin() + static_cast<std::ptrdiff_t>(tint), list.commands.end());
}

bool UiRenderer::BlendsOutput(SDL_Texture* output) const {
    // Four bytes a pixel, red first in memory and alpha last (as the renderer's own blend reads them).
    return _output && !output && _output->format->BytesPerPixel == 4 && _output->format->format == SDL_PIXELFORMAT_RGBA32;
}

void UiRenderer::BlendOutput(const SDL_Rect& region, SDL_Color colour) {
    SDL_Rect shown;
    const SDL_Rect whole{0, 0, _output->w, _output->h};
    if (!SDL_IntersectRect(&region, &whole, &shown)) return;
    if (SDL_MUSTLOCK(_output) && SDL_LockSurface(_output) != 0) return;
    // As the renderer blends a colour over pixels: each channel d becomes d + (c - d) * a / 256,
    // rounded down, that is (c * a + d * (256 - a)) / 256.
    // The alpha channel comes out opaque.
    const unsigned a = colour.a, keep = 256 - a;
    const std::uint16_t add[4] = {static_cast<std::uint16_t>(colour.r * a), static_cast<std::uint16_t>(colour.g * a),
                                  static_cast<std::uint16_t>(colour.b * a), 255 * 256};
    const std::uint16_t times[4] = {static_cast<std::uint16_t>(keep), static_cast<std::uint16_t>(keep),
                                    static_cast<std::uint16_t>(keep), 0};
#ifdef __SSE2__
    const __m128i addV = _mm_setr_epi16(static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]),
                                        static_cast<short>(add[3]), static_cast<short>(add[0]), static_cast<short>(add[1]),
                                        static_cast<short>(add[2]), static_cast<short>(add[3]));
    const __m128i timesV = _mm_setr_epi16(static_cast<short>(keep), static_cast<short>(keep), static_cast<short>(keep), 0,
                                          static_cast<short>(keep), static_cast<short>(keep), static_cast<short>(keep), 0);
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        std::uint8_t* p = static_cast<std::uint8_t*>(_output->pixels) + static_cast<std::ptrdiff_t>(y) * _output->pitch +
                          static_cast<std::ptrdiff_t>(shown.x) * 4;
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time, each channel widened to 16 bits (the sum stays under 65536).
        for (; x + 4 <= shown.w; x += 4, p += 16) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i low = _mm_unpacklo_epi8(pixels, zero), high = _mm_unpackhi_epi8(pixels, zero);
            low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(low, timesV), addV), 8);
            high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(high, timesV), addV), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
        }
#endif
        for (; x < shown.w; ++x, p += 4) {
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<std::uint8_t>((add[c] + p[c] * times[c]) >> 8);
        }
    }
    if (SDL_MUSTLOCK(_output)) SDL_UnlockSurface(_output);
}

namespace {

// How PaintPicture will draw `picture` on a `w` x `h` screen (at its size, or 0 x 0 from its own
// picture), so that no pixels are decoded or scaled for nothing; false when it draws nothing.
bool AheadOf(const engine::PictureCommand& picture, int w, int h, PictureCache::Ahead* ahead) {
    if (!picture.texture) return false;
    const SDL_Color tint = ToSdl(picture.tint);
    if (tint.a == 0) return false;
    int width = 0, height = 0;
    if (SizedAt(picture, w, h, &width, &height)) {
        *ahead = {&picture, tint, width, height};
        return true;
    }
    *ahead = {&picture, tint};
    return picture.fill == engine::DrawFill::Radial360 || (width > 0 && height > 0);
}

}  // namespace

void UiRenderer::DecodeAhead(const engine::DrawList& list, const std::vector<std::size_t>& commands) {
    std::vector<PictureCache::Ahead> drawn;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    for (std::size_t i : commands) {
        const auto* picture = std::get_if<engine::PictureCommand>(&list.commands[i]);
        PictureCache::Ahead ahead{};
        if (picture && AheadOf(*picture, w, h, &ahead)) drawn.push_back(ahead);
    }
    _pictures.DecodeAhead(drawn);
}

void UiRenderer::Expect(const std::vector<engine::PictureCommand>& pictures, int w, int h) {
    std::vector<PictureCache::Ahead> expected;
    for (const engine::PictureCommand& picture : pictures) {
        PictureCache::Ahead ahead{};
        if (AheadOf(picture, w, h, &ahead) && ahead.width > 0) expected.push_back(ahead);
    }
    _pictures.Expect(expected);
}

void UiRenderer::CopyIntoLayer(const engine::DrawList& list, const engine::PaintPlan& plan, const SDL_Rect& region,
                               SDL_Texture* output, bool tinted, const engine::PaintPlanner::Measure& measure) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_screen) {
        SDL_SetRenderTarget(_renderer, _layer);
        SDL_SetTextureBlendMode(_screen, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, _screen, &region, &region);
        SDL_SetRenderTarget(_renderer, _screen);
        return;
    }
    if (tinted) {
        // The output shows a flash there: the layer's commands painted into it instead.
        std::vector<std::size_t> commands;
        for (std::size_t i : plan.layerCommands) {
            const engine::PaintRegion bounds = engine::PaintPlanner::BoundsOf(list.commands[i], _screenWidth, _screenHeight, measure);
            const SDL_Rect at{bounds.x, bounds.y, bounds.width, bounds.height};
            if (SDL_HasIntersection(&at, &region)) commands.push_back(i);
        }
        SDL_SetRenderTarget(_renderer, _layer);
        PaintPass(list, {{region.x, region.y, region.w, region.h}, commands}, nullptr);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderTarget(_renderer, output);
        return;
    }
    SDL_SetRenderTarget(_renderer, output);
    if (_output && BlendsOutput(output)) {
        // The output's own pixels, as they are.
        SDL_RenderFlush(_renderer);
        if (SDL_MUSTLOCK(_output) && SDL_LockSurface(_output) != 0) {
            _planner.Forget();
            return;
        }
        const auto* pixels = static_cast<const std::uint8_t*>(_output->pixels) +
                             static_cast<std::ptrdiff_t>(region.y) * _output->pitch +
                             static_cast<std::ptrdiff_t>(region.x) * 4;
        if (SDL_UpdateTexture(_layer, &region, pixels, _output->pitch) != 0) _planner.Forget();
        if (SDL_MUSTLOCK(_output)) SDL_UnlockSurface(_output);
        return;
    }
    // The renderer's own output: its pixels read back into the layer.
    _readBack.resize(static_cast<std::size_t>(region.w) * region.h);
    if (SDL_RenderReadPixels(_renderer, &region, SDL_PIXELFORMAT_ABGR8888, _readBack.data(), region.w * 4) != 0 ||
        SDL_UpdateTexture(_layer, &region, _readBack.data(), region.w * 4) != 0) {
        // The layer cannot be trusted there: it is painted anew.
        _planner.Forget();
    }
}

bool UiRenderer::PopUpOver(const engine::DrawList& list, std::size_t tint) const {
    // A pop-up's panel is a big picture over its backdrop, though it scales in from small; what a
    // flash has over it (sparks, smoke, the banner) is small, and made at once: held, a firing
    // view's pictures at new sizes would be left out frame after frame, each frame repainting
    // where the last one left them out.
    const double screen = static_cast<double>(_screenWidth) * _screenHeight;
    double covered = 0;
    for (std::size_t i = tint + 1; i < list.commands.size(); ++i) {
        if (const auto* picture = std::get_if<engine::PictureCommand>(&list.commands[i])) {
            const engine::Vector2 size = picture->texture ? engine::Vector2{static_cast<float>(picture->texture->width()),
                                                                            static_cast<float>(picture->texture->height())}
                                                          : engine::Vector2{0, 0};
            covered += std::max(static_cast<double>(picture->rect.width) * picture->rect.height,
                                static_cast<double>(size.x) * size.y);
        }
    }
    return covered >= screen / 8;
}

void UiRenderer::LayOver(const engine::DrawList& list, std::size_t tint, const std::vector<SDL_Rect>& shown) {
    // The colour blended into the output where the screen was painted, then what lies above it.
    SDL_RenderFlush(_renderer);
    const SDL_Color colour = ToSdl(std::get<engine::PictureCommand>(list.commands[tint]).tint);
    for (const SDL_Rect& region : shown)
        BlendOutput(region, colour);
    std::vector<std::size_t> over;
    for (std::size_t i = tint + 1; i < list.commands.size(); ++i)
        over.push_back(i);
    const std::size_t leftOut = _leftOut.size();
    // A pop-up's new pictures over a screen that this frame repainted much of come a frame later.
    _pictures.HoldNew(PopUpOver(list, tint) && std::chrono::steady_clock::now() - _paintStart > kBusyPaint);
    for (const SDL_Rect& region : shown)
        PaintPass(list, {{region.x, region.y, region.w, region.h}, over}, nullptr, true);
    _pictures.HoldNew(false);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _overLeftOut = _leftOut.size() != leftOut;
    _over.assign(list.commands.begin() + static_cast<std::ptrdiff_t>(tint), list.commands.end());
}

void UiRenderer::DropLayer() {
    if (_layer) SDL_DestroyTexture(_layer);
    _layer = nullptr;
}

void UiRenderer::DropTargets() {
    DropLayer();
    _over.clear();
    _overBounds.clear();
    if (_screen) SDL_DestroyTexture(_screen);
    _screen = nullptr;
    _planner.Forget();
}

void UiRenderer::PaintPass(const engine::DrawList& list, const engine::PaintPass& pass, SDL_Texture* from,
                           bool keep) {
    _region = {pass.region.x, pass.region.y, pass.region.width, pass.region.height};
    if (_region.w <= 0 || _region.h <= 0) return;
    std::vector<std::size_t> commands = pass.commands;
    if (keep) {
        PaintCommands(list, commands);
        return;
    }
    // What an opaque picture over the whole region hides is not drawn.
    std::size_t cover = kNone;
    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (const auto* picture = std::get_if<engine::PictureCommand>(&list.commands[commands[k]]);
            picture && CoversRegion(*picture))
            cover = k;
    }
    if (cover != kNone) {
        commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(cover));
    } else if (from) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, from, &_region, &_region);
    } else {
        const SDL_Color background = ToSdl(list.background);
        SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, 255);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_RenderFillRect(_renderer, &_region);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    PaintCommands(list, commands);
}

void UiRenderer::PaintCommands(const engine::DrawList& list, const std::vector<std::size_t>& commands) {
    DecodeAhead(list, commands);
    // The texts' fonts are opened meanwhile.
    std::vector<std::pair<const std::string*, int>> texts;
    for (std::size_t i : commands) {
        if (const auto* text = std::get_if<engine::TextCommand>(&list.commands[i])) {
            for (const engine::TextRun& run : text->runs)
                texts.emplace_back(&run.text, text->pixelSize);
        }
    }
    _fontBook.OpenAhead(texts);
    // Before and while the pictures decode, the texts whose fonts are open are laid out and
    // rendered (a frame with no new pictures lays each text out once, when it is painted).
    std::vector<const engine::TextCommand*> unprepared;
    for (std::size_t k = 0; k < commands.size() && _pictures.decoding(); ++k) {
        const auto* text = std::get_if<engine::TextCommand>(&list.commands[commands[k]]);
        if (text && !PrepareText(*text)) unprepared.push_back(text);
    }
    _pictures.SetMeanwhile([this, &unprepared] {
        for (const engine::TextCommand*& text : unprepared) {
            if (text && PrepareText(*text)) {
                text = nullptr;
                return true;
            }
        }
        return false;
    });
    for (std::size_t i : commands) {
        const engine::DrawCommand& command = list.commands[i];
        if (const auto* picture = std::get_if<engine::PictureCommand>(&command)) {
            SetClip(picture->clip);
            const std::uint64_t leftOut = _pictures.leftOut();
            PaintPicture(*picture);
            if (_pictures.leftOut() != leftOut) _leftOut.push_back(i);
        } else if (const auto* text = std::get_if<engine::TextCommand>(&command)) {
            SetClip(text->clip);
            PaintText(*text);
        } else if (const auto* particles = std::get_if<engine::ParticlesCommand>(&command)) {
            SetClip(particles->clip);
            PaintParticles(*particles);
        } else if (const auto* torch = std::get_if<engine::TorchCommand>(&command)) {
            SetClip({});
            PaintTorch(*torch);
        }
    }
    _pictures.SetMeanwhile(nullptr);
}

bool UiRenderer::CoversRegion(const engine::PictureCommand& command) const {
    return command.texture && command.fill == engine::DrawFill::None && command.rotation == 0 &&
           !command.clip.active && ToSdl(command.tint).a == 255 && _pictures.Opaque(command) &&
           Pixel(command.rect.x) <= _region.x && Pixel(command.rect.y) <= _region.y &&
           Pixel(command.rect.x) + static_cast<int>(command.rect.width) >= _region.x + _region.w &&
           Pixel(command.rect.y) + static_cast<int>(command.rect.height) >= _region.y + _region.h;
}

void UiRenderer::SetClip(const engine::DrawClip& clip) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _visible = VisibleOf(clip, w, h);
    // Inside the region being repainted as well.
    const SDL_Rect rect = clip.active ? ClipRect(clip) : SDL_Rect{0, 0, w, h};
    SDL_Rect inside{0, 0, 0, 0};
    SDL_IntersectRect(&rect, &_region, &inside);
    SDL_RenderSetClipRect(_renderer, &inside);
}

void UiRenderer::PaintPicture(const engine::PictureCommand& command) {
    const SDL_Color tint = ToSdl(command.tint);
    if (tint.a == 0) return;
    if (command.fill == engine::DrawFill::Radial360) {
        PaintSweep(command, tint);
        return;
    }
    if (!command.texture) {
        PaintPlain(command.FilledRect(), tint);
        return;
    }
    // Whole pixels, as the renderer would round the rectangle for a scaled copy.
    const int w = static_cast<int>(command.rect.width), h = static_cast<int>(command.rect.height);
    if (w <= 0 || h <= 0) return;
    if (LargerThanShown(w, h, _visible, command.rotation)) {
        // Larger than what shows of it (a long list's backing): no texture of that size.
        PaintScaled(command, tint);
        return;
    }
    SDL_Texture* sized = _pictures.Sized(command, w, h, tint);
    if (!sized) return;
    SDL_SetTextureBlendMode(
        sized, _pictures.Opaque(command) && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect from{0, 0, w, h};
    SDL_Rect to{Pixel(command.rect.x), Pixel(command.rect.y), w, h};
    const bool horizontal = command.fill == engine::DrawFill::Horizontal;
    if (horizontal || command.fill == engine::DrawFill::Vertical) {
        // A bar: the shown part of the sized picture, from the end the fill starts at.
        const int whole = horizontal ? w : h;
        const int shown = static_cast<int>(static_cast<float>(whole) * engine::Clamp01(command.fillAmount));
        if (shown <= 0) return;
        const bool farEnd = horizontal ? command.fillOrigin == 1 : command.fillOrigin != 1;
        const int skip = farEnd ? whole - shown : 0;
        (horizontal ? from.x : from.y) += skip;
        (horizontal ? to.x : to.y) += skip;
        (horizontal ? from.w : from.h) = shown;
        (horizontal ? to.w : to.h) = shown;
    }
    // A big picture with see-through parts (a weapon) is copied in runs; a small one at once.
    constexpr long long kLeastInRuns = 128 * 128;
    _runs.clear();
    if (command.fill == engine::DrawFill::None && command.rotation == 0 && !_pictures.Opaque(command) &&
        static_cast<long long>(w) * h >= kLeastInRuns)
        _pictures.Runs(command, w, h, &_runs);
    if (!_runs.empty()) {
        // What is opaque is copied as it is, what is wholly see-through not at all, and only the
        // rest blended.
        const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        for (const PictureCache::Run& run : _runs) {
            const SDL_Rect at{to.x + run.rect.x, to.y + run.rect.y, run.rect.w, run.rect.h};
            if (run.kind == PictureCache::Run::kEven && white) {
                PaintPlain({static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                            static_cast<float>(at.h)},
                           run.colour);
                continue;
            }
            SDL_SetTextureBlendMode(sized, run.kind == PictureCache::Run::kOpaque && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                                              : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(_renderer, sized, &run.rect, &at);
        }
        SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
    } else if (command.rotation == 0) {
        SDL_RenderCopy(_renderer, sized, &from, &to);
    } else if (command.fill != engine::DrawFill::None || !_software ||
               !_pictures.SizedReadable(command, w, h, tint) || !PaintTurned(command.rotation, sized, to)) {
        SDL_RenderCopyEx(_renderer, sized, &from, &to, command.rotation, nullptr, SDL_FLIP_NONE);
    }
}

bool UiRenderer::PaintTurned(double degrees, SDL_Texture* sized, const SDL_Rect& to) {
    constexpr double kPi = 3.14159265358979323846;
    const double turn = degrees * kPi / 180, c = std::cos(turn), s = std::sin(turn);
    const double halfW = to.w / 2.0, halfH = to.h / 2.0;
    const double cx = to.x + halfW, cy = to.y + halfH;
    // The turned rectangle's bounds, in what the clip leaves.
    const double ex = std::abs(halfW * c) + std::abs(halfH * s),
                 ey = std::abs(halfW * s) + std::abs(halfH * c);
    const int x0 = static_cast<int>(std::floor(cx - ex)), y0 = static_cast<int>(std::floor(cy - ey));
    const SDL_Rect bounds{x0, y0, static_cast<int>(std::ceil(cx + ex)) - x0,
                          static_cast<int>(std::ceil(cy + ey)) - y0};
    SDL_Rect clip{0, 0, _screenWidth, _screenHeight};
    if (SDL_RenderIsClipEnabled(_renderer)) SDL_RenderGetClipRect(_renderer, &clip);
    SDL_Rect shown;
    if (!SDL_IntersectRect(&bounds, &clip, &shown)) return true;
    _turnedFrame = _frame;
    if (!_turned || _turnedWidth < shown.w || _turnedHeight < shown.h) {
        if (_turned) SDL_DestroyTexture(_turned);
        _turnedWidth = std::max(_turnedWidth, shown.w);
        _turnedHeight = std::max(_turnedHeight, shown.h);
        _turned = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                    _turnedWidth, _turnedHeight);
        if (!_turned) {
            _turnedWidth = _turnedHeight = 0;
            return false;
        }
        SDL_SetTextureBlendMode(_turned, SDL_BLENDMODE_BLEND);
    }
    void* in = nullptr;
    void* out = nullptr;
    int inPitch = 0, outPitch = 0;
    if (SDL_LockTexture(sized, nullptr, &in, &inPitch) != 0) return false;
    const SDL_Rect part{0, 0, shown.w, shown.h};
    if (SDL_LockTexture(_turned, &part, &out, &outPitch) != 0) {
        SDL_UnlockTexture(sized);
        return false;
    }
    // Each pixel of the bounds takes the picture's pixel under its centre turned back, the
    // nearest (in 16.16 fixed point along a row); rows are taken together in bands, of which only
    // the columns the turned picture reaches are blended in.
    constexpr int kBand = 16;
    constexpr double kOne = 65536;
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>((shown.h + kBand - 1) / kBand),
                                           {shown.w, 0});
    const auto* picture = static_cast<const std::uint8_t*>(in);
    const auto stepX = static_cast<std::int32_t>(std::lround(c * kOne)),
               stepY = static_cast<std::int32_t>(std::lround(-s * kOne));
    for (int y = 0; y < shown.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) +
                                                     static_cast<std::ptrdiff_t>(y) * outPitch);
        std::memset(row, 0, static_cast<std::size_t>(shown.w) * 4);
        // Where along the row the picture's coordinates (sx, sy) = (sx0 + x c, sy0 - x s) are in it.
        const double dy = shown.y + y + 0.5 - cy, dx = shown.x + 0.5 - cx;
        const double sx0 = dx * c + dy * s + halfW, sy0 = -dx * s + dy * c + halfH;
        double lo = 0, hi = shown.w;
        auto inside = [&](double start, double step, double size) {
            if (std::abs(step) < 1e-12) {
                if (start < 0 || start >= size) hi = lo;
                return;
            }
            const double a = (0 - start) / step, b = (size - start) / step;
            lo = std::max(lo, std::min(a, b));
            hi = std::min(hi, std::max(a, b));
        };
        inside(sx0, c, to.w);
        inside(sy0, -s, to.h);
        const int first = std::max(0, static_cast<int>(std::ceil(lo)));
        const int last = std::min(shown.w, static_cast<int>(std::ceil(hi)));
        if (first >= last) continue;
        auto fx = static_cast<std::int32_t>(std::lround((sx0 + first * c) * kOne)),
             fy = static_cast<std::int32_t>(std::lround((sy0 - first * s) * kOne));
        const std::int32_t maxX = to.w - 1, maxY = to.h - 1;
        for (int x = first; x < last; ++x, fx += stepX, fy += stepY) {
            const std::int32_t ix = std::clamp(fx >> 16, 0, maxX), iy = std::clamp(fy >> 16, 0, maxY);
            std::memcpy(
                &row[x],
                picture + static_cast<std::ptrdiff_t>(iy) * inPitch + static_cast<std::ptrdiff_t>(ix) * 4, 4);
        }
        // What of the row is not wholly see-through.
        int left = first, right = last;
        while (left < right && (row[left] >> 24) == 0)
            ++left;
        while (right > left && (row[right - 1] >> 24) == 0)
            --right;
        auto& span = spans[static_cast<std::size_t>(y / kBand)];
        if (left < right) span = {std::min(span.first, left), std::max(span.second, right)};
    }
    SDL_UnlockTexture(_turned);
    SDL_UnlockTexture(sized);
    for (std::size_t band = 0; band < spans.size(); ++band) {
        const auto [first, last] = spans[band];
        if (first >= last) continue;
        const int top = static_cast<int>(band) * kBand;
        const SDL_Rect from{first, top, last - first, std::min(kBand, shown.h - top)};
        const SDL_Rect at{shown.x + first, shown.y + top, from.w, from.h};
        SDL_RenderCopy(_renderer, _turned, &from, &at);
    }
    return true;
}

void UiRenderer::PaintPlain(engine::Rect rect, SDL_Color tint) {
    // Whole pixels, as the renderer rounds a rectangle.
    const SDL_Rect to{Pixel(rect.x), Pixel(rect.y), static_cast<int>(rect.width), static_cast<int>(rect.height)};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&to, &_visible, &shown)) return;
    SDL_SetRenderDrawColor(_renderer, tint.r, tint.g, tint.b, tint.a);
    if (tint.a == 255) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(_renderer, &shown);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    // See-through: tiles of a solid colour copied with an alpha blend far faster than a filled one.
    SDL_Texture* solid = _pictures.Solid(tint);
    if (!solid) {
        SDL_RenderFillRect(_renderer, &shown);
        return;
    }
    SDL_SetTextureAlphaMod(solid, tint.a);
    constexpr int kTile = PictureCache::kSolidSize;
    for (int y = shown.y; y < shown.y + shown.h; y += kTile) {
        for (int x = shown.x; x < shown.x + shown.w; x += kTile) {
            const SDL_Rect tile{x, y, std::min(kTile, shown.x + shown.w - x),
                                std::min(kTile, shown.y + shown.h - y)};
            const SDL_Rect part{0, 0, tile.w, tile.h};
            SDL_RenderCopy(_renderer, solid, &part, &tile);
        }
    }
}

// Finds which part of the source lies behind the visible part and stretches only that. The texture
// comes from the cache at its source size, so the tint is applied while copying.
void UiRenderer::PaintScaled(const engine::PictureCommand& command, SDL_Color tint) {
    SDL_Texture* source = _pictures.Source(command);
    if (!source) return;
    const engine::Rect whole = command.FilledRect();
    const engine::Rect part = command.FilledSource();
    const engine::Rect visible{static_cast<float>(_visible.x), static_cast<float>(_visible.y),
                               static_cast<float>(_visible.w), static_cast<float>(_visible.h)};
    const engine::Rect to = Intersect(whole, visible);
    // Also keeps the divisions below away from a zero width or height.
    if (to.width <= 0 || to.height <= 0 || whole.width <= 0 || whole.height <= 0) return;
    const float sx = part.width / whole.width, sy = part.height / whole.height;
    // If 256 source rows fill a height of 4096, sy is 0.0625. With 1024 pixels scrolled off the
    // top and 960 showing, the copy starts 64 rows down and takes 60. At least one pixel is taken,
    // since an empty source would draw nothing.
    SDL_Rect from{static_cast<int>(part.x + (to.x - whole.x) * sx),
                  static_cast<int>(part.y + (to.y - whole.y) * sy),
                  std::max(1, static_cast<int>(std::ceil(to.width * sx))),
                  std::max(1, static_cast<int>(std::ceil(to.height * sy)))};
    SDL_FRect dest = ToFRect(to);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    SDL_RenderCopyF(_renderer, source, &from, &dest);
    // The source texture stays in the cache for later draws, so the tint is taken off again.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
}

void UiRenderer::PaintSweep(const engine::PictureCommand& command, SDL_Color tint) {
    // The fan the draw list gives, with the picture laid over the whole rectangle.
    if (command.sweep.size() < 2) return;
    SDL_Texture* texture = _pictures.Source(command);
    const engine::Rect dest = command.rect;
    if (dest.width <= 0 || dest.height <= 0) return;
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    if (texture) {
        const auto tw = static_cast<float>(command.texture->width()),
                   th = static_cast<float>(command.texture->height());
        u0 = command.source.x / tw;
        v0 = command.source.y / th;
        du = command.source.width / tw;
        dv = command.source.height / th;
    }
    auto vertex = [&](engine::Vector2 at) {
        return SDL_Vertex{{at.x, at.y},
                          tint,
                          {u0 + (at.x - dest.x) / dest.width * du, v0 + (at.y - dest.y) / dest.height * dv}};
    };
    const SDL_Vertex centre = vertex(dest.Centre());
    std::vector<SDL_Vertex> vertices;
    vertices.reserve((command.sweep.size() - 1) * 3);
    for (std::size_t i = 0; i + 1 < command.sweep.size(); ++i) {
        vertices.push_back(centre);
        vertices.push_back(vertex(command.sweep[i]));
        vertices.push_back(vertex(command.sweep[i + 1]));
    }
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

SDL_Texture* UiRenderer::RenderedText(const std::string& text, int pixelSize, SDL_Color colour, int* w,
                                      int* h) {
    std::uint32_t packed = (std::uint32_t(colour.r) << 24) | (std::uint32_t(colour.g) << 16) |
                           (std::uint32_t(colour.b) << 8) | colour.a;
    auto key = std::make_tuple(text, pixelSize, packed);
    auto found = _texts.find(key);
    if (found != _texts.end()) {
        found->second.lastUsed = _frame;
        *w = found->second.w;
        *h = found->second.h;
        return found->second.texture;
    }
    GlyphFont* font = _fontBook.For(text, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = font->Render(text, SDL_Color{colour.r, colour.g, colour.b, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    *w = surface->w;
    *h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureAlphaMod(texture, colour.a);
    _texts[key] = {texture, *w, *h, _frame};
    _textBytes += TextBytes(_texts[key]);
    return texture;
}

const std::vector<engine::TextLine>& UiRenderer::LaidOut(const engine::TextCommand& command) {
    const int pixelSize = command.pixelSize;
    return _layouts.Lay(
        command.runs, command.overflow, command.box.width, command.box.height, pixelSize,
        [this, pixelSize](const std::string& word) { return _fontBook.Width(word, pixelSize); });
}

// Checks the fonts of all runs before rendering anything, so a false return leaves nothing half
// done and the call can be repeated later.
bool UiRenderer::PrepareText(const engine::TextCommand& command) {
    for (const engine::TextRun& run : command.runs) {
        if (!_fontBook.IsOpen(run.text, command.pixelSize)) return false;
    }
    int w = 0, h = 0;
    for (const auto& line : LaidOut(command)) {
        for (const auto& piece : line.pieces)
            RenderedText(piece.text, command.pixelSize, ToSdl(piece.color), &w, &h);
    }
    return true;
}

void UiRenderer::PaintText(const engine::TextCommand& command) {
    const int pixelSize = command.pixelSize;
    const engine::Rect box = command.box;
    const std::vector<engine::TextLine>& lines = LaidOut(command);
    const float lineHeight = command.lineHeight;
    const int anchor = static_cast<int>(command.alignment);
    const int column = anchor % 3, row = anchor / 3;
    const float totalHeight = lineHeight * static_cast<float>(lines.size());
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - totalHeight) / 2 : box.yMax() - totalHeight;
    for (const auto& line : lines) {
        float x = column == 0   ? box.x
                  : column == 1 ? box.x + (box.width - line.width) / 2
                                : box.xMax() - line.width;
        for (const auto& piece : line.pieces) {
            int w = 0, h = 0;
            SDL_Texture* texture = RenderedText(piece.text, pixelSize, ToSdl(piece.color), &w, &h);
            if (texture) {
                // On whole pixels as pictures are, so that a list's text moves with its rows.
                SDL_FRect to{static_cast<float>(Pixel(x)),
                             static_cast<float>(Pixel(y + (lineHeight - static_cast<float>(h)) / 2)), static_cast<float>(w),
                             static_cast<float>(h)};
                SDL_RenderCopyF(_renderer, texture, nullptr, &to);
            }
            x += piece.advance;
        }
        y += lineHeight;
    }
}

void UiRenderer::PaintParticles(const engine::ParticlesCommand& command) {
    for (const auto& particle : command.dots) {
        const SDL_Color c = ToSdl(particle.color);
        // Particles are given by their centre: size 8 at x = 100 covers 96 to 104.
        SDL_FRect dot{particle.centre.x - particle.size / 2, particle.centre.y - particle.size / 2,
                      particle.size, particle.size};
        if (_dot) {
            // Added light: sparks and flashes brighten what is under them.
            SDL_SetTextureColorMod(_dot, c.r, c.g, c.b);
            // The one dot texture serves particles of different colours, so both modulations are
            // set anew for each.
            SDL_SetTextureAlphaMod(_dot, c.a);
            SDL_RenderCopyF(_renderer, _dot, nullptr, &dot);
        } else {
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &dot);
        }
    }
}

// The torch is the phone's camera light; here it is a lamp in the top-right corner.
void UiRenderer::PaintTorch(const engine::TorchCommand& command) {
    SDL_FRect lamp = ToFRect(command.lamp);
    SDL_SetRenderDrawColor(_renderer, 60, 60, 60, 200);
    SDL_RenderFillRectF(_renderer, &lamp);
    // The dark housing is drawn either way, so an unlit torch still shows.
    if (!command.on) return;
    SDL_SetRenderDrawColor(_renderer, 255, 244, 180, 255);
    // Inset by 3 on each side, leaving a dark frame: a lamp 20 wide glows over 14.
    SDL_FRect glow{lamp.x + 3, lamp.y + 3, lamp.w - 6, lamp.h - 6};
    SDL_RenderFillRectF(_renderer, &glow);
}

}  // namespace hosts
