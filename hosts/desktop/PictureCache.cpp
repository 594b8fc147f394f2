#include "hosts/desktop/PictureCache.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/PaintPlan.h"
#include "engine/resources/Texture2D.h"

namespace hosts {

namespace {

constexpr std::uint64_t kKeepFrames = engine::PaintPlanner::kKeepFrames;
// Threads that decode a frame's new pictures side by side while it draws.
constexpr std::size_t kDecoders = 4;
// With late pictures, the bytes of textures for the workers to draw into that a frame makes at
// most (each costs the drawing thread its pages): the pictures past them start in later frames.
constexpr std::size_t kLateBytesPerFrame = 4u << 20;

std::uint32_t Packed(SDL_Color c) {
    return (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
}

// The source part in whole pixels, at least one each way.
SDL_Rect PartOf(const engine::PictureCommand& command) {
    return {static_cast<int>(command.source.x), static_cast<int>(command.source.y),
            std::max(1, static_cast<int>(command.source.width)),
            std::max(1, static_cast<int>(command.source.height))};
}

// Whether the pixel at (x, y) of a `w` pixels wide picture is opaque.
bool OpaqueAt(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
    return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] == 255;
}

// The opaque run through the centre row of a picture, [*x0, *x1), and the one through its centre
// column, [*y0, *y1); false when the centre is see-through.
bool CentreRuns(const std::vector<std::uint8_t>& rgba, int w, int h, int* x0, int* x1, int* y0, int* y1) {
    const int cx = w / 2, cy = h / 2;
    if (!OpaqueAt(rgba, w, cx, cy)) return false;
    *x0 = cx;
    *x1 = cx + 1;
    *y0 = cy;
    *y1 = cy + 1;
    while (*x0 > 0 && OpaqueAt(rgba, w, *x0 - 1, cy))
        --*x0;
    while (*x1 < w && OpaqueAt(rgba, w, *x1, cy))
        ++*x1;
    while (*y0 > 0 && OpaqueAt(rgba, w, cx, *y0 - 1))
        --*y0;
    while (*y1 < h && OpaqueAt(rgba, w, cx, *y1))
        ++*y1;
    return true;
}

// Rows of a picture taken together in its see-through bands.
constexpr int kBandRows = 8;

// Runs of columns narrower than this are taken as mixed: not worth a copy of their own.
constexpr int kLeastColumns = 8;

using Columns = PictureCache::AlphaBand::Columns;

// Joins neighbouring runs of the same cover, first taking narrow runs for mixed.
void Tidy(std::vector<Columns>* columns) {
    std::vector<Columns> tidy;
    for (Columns run : *columns) {
        if (run.x1 - run.x0 < kLeastColumns) run = {run.x0, run.x1, PictureCache::AlphaBand::kMixed, 0};
        if (!tidy.empty() && tidy.back().cover == run.cover && tidy.back().colour == run.colour)
            tidy.back().x1 = run.x1;
        else
            tidy.push_back(run);
    }
    *columns = std::move(tidy);
}

// The opaque bands of a picture whose see-through pixels keep to its corners and rim (a rounded
// panel): the rows opaque over all of the centre row's opaque run, and the columns opaque down
// all of the centre column's. Empty when the centre is see-through.
std::array<SDL_Rect, 2> OpaqueBands(const std::vector<std::uint8_t>& rgba, int w, int h) {
    auto opaque = [&](int x, int y) { return OpaqueAt(rgba, w, x, y); };
    const int cx = w / 2, cy = h / 2;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!CentreRuns(rgba, w, h, &x0, &x1, &y0, &y1)) return {};
    auto row = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    auto column = [&](int x) {
        for (int y = y0; y < y1; ++y)
            if (!opaque(x, y)) return false;
        return true;
    };
    int top = cy, bottom = cy + 1, left = cx, right = cx + 1;
    while (top > 0 && row(top - 1))
        --top;
    while (bottom < h && row(bottom))
        ++bottom;
    while (left > 0 && column(left - 1))
        --left;
    while (right < w && column(right))
        ++right;
    return {SDL_Rect{x0, top, x1 - x0, bottom - top}, SDL_Rect{left, y0, right - left, y1 - y0}};
}

// `r`, a rectangle of the picture's pixels, in those of its `part` scaled to `width` x `height`,
// a pixel in from each side so that no rounding reaches past it; empty when smaller than `least`.
SDL_Rect ScaledInto(const SDL_Rect& r, const SDL_Rect& part, int width, int height, int least) {
    SDL_Rect in;
    if (!SDL_IntersectRect(&r, &part, &in)) return {0, 0, 0, 0};
    const double sx = static_cast<double>(width) / part.w, sy = static_cast<double>(height) / part.h;
    const int x0 = static_cast<int>(std::ceil((in.x - part.x) * sx)) + 1;
    const int y0 = static_cast<int>(std::ceil((in.y - part.y) * sy)) + 1;
    const int x1 = static_cast<int>(std::floor((in.x + in.w - part.x) * sx)) - 1;
    const int y1 = static_cast<int>(std::floor((in.y + in.h - part.y) * sy)) - 1;
    if (x1 - x0 < least || y1 - y0 < least) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether every pixel is opaque, what of it is see-through, band by band of rows, and its
// opaque bands.
void Opacity(const std::vector<std::uint8_t>& rgba, int w, int h, bool* opaque,
             std::vector<PictureCache::AlphaBand>* bands, std::array<SDL_Rect, 2>* opaqueBands) {
    using Band = PictureCache::AlphaBand;
    *opaque = true;
    for (std::size_t i = 3; i < rgba.size() && *opaque; i += 4)
        *opaque = rgba[i] == 255;
    bands->clear();
    if (*opaque) {
        bands->push_back({0, h, {{0, w, Band::kOpaque, 0}}});
        *opaqueBands = {SDL_Rect{0, 0, w, h}, SDL_Rect{0, 0, 0, 0}};
        return;
    }
    *opaqueBands = OpaqueBands(rgba, w, h);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    };
    for (int y0 = 0; y0 < h; y0 += kBandRows) {
        Band band{y0, std::min(h, y0 + kBandRows), {}};
        for (int x = 0; x < w; ++x) {
            const std::uint32_t first = pixel(x, y0);
            bool clear = true, solid = true, even = true;
            for (int y = y0; y < band.y1; ++y) {
                const std::uint32_t p = pixel(x, y);
                clear = clear && (p & 0xff) == 0;
                solid = solid && (p & 0xff) == 255;
                even = even && p == first;
            }
            const Columns column = clear   ? Columns{x, x + 1, Band::kClear, 0}
                                   : solid ? Columns{x, x + 1, Band::kOpaque, 0}
                                   : even  ? Columns{x, x + 1, Band::kEven, first}
                                           : Columns{x, x + 1, Band::kMixed, 0};
            if (!band.columns.empty() && band.columns.back().cover == column.cover &&
                band.columns.back().colour == column.colour)
                band.columns.back().x1 = x + 1;
            else
                band.columns.push_back(column);
        }
        Tidy(&band.columns);
        bands->push_back(std::move(band));
    }
}

// `part` of the picture scaled to `width` x `height` and times `tint`, alpha included, into
// `pixels` (rows `pitch` bytes apart), as the software renderer copies it into a texture without
// blending; false when SDL cannot.
bool Resized(const std::vector<std::uint8_t>& rgba, int w, int h, SDL_Rect part, int width, int height,
             SDL_Color tint, void* pixels, int pitch) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32,
                                                             w * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* made =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ABGR8888);
    bool done = false;
    if (source && made) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(source, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(source, tint.a);
        SDL_Rect to{0, 0, width, height};
        done = SDL_BlitScaled(source, &part, made, &to) == 0;
    }
    SDL_FreeSurface(made);
    SDL_FreeSurface(source);
    return done;
}

// The rows `first` to `last` of what Resized makes, worked out as SDL's scaled blit does (each
// row and column of the result takes the part's one under its centre, in 16.16 fixed point, and
// each channel is times the tint's, rounded down), so that a picture can be sized a band at a time.
void ResizedRows(const std::vector<std::uint8_t>& rgba, int w, SDL_Rect part, int width, int height,
                 SDL_Color tint, void* pixels, int pitch, int first, int last) {
    const auto incX = static_cast<std::uint32_t>((static_cast<std::uint64_t>(part.w) << 16) / width);
    const auto incY = static_cast<std::uint32_t>((static_cast<std::uint64_t>(part.h) << 16) / height);
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] =
            part.x + static_cast<int>((static_cast<std::uint64_t>(x) * incX + incX / 2) >> 16);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const unsigned times[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int y = std::max(0, first); y < std::min(last, height); ++y) {
        const int from = part.y + static_cast<int>((static_cast<std::uint64_t>(y) * incY + incY / 2) >> 16);
        const std::uint8_t* row =
            rgba.data() + static_cast<std::size_t>(from) * static_cast<std::size_t>(w) * 4;
        std::uint8_t* out = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x, out += 4) {
            const std::uint8_t* in = row + static_cast<std::size_t>(columns[static_cast<std::size_t>(x)]) * 4;
            if (white) {
                std::memcpy(out, in, 4);
                continue;
            }
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>(in[c] * times[c] / 255);
        }
    }
}

}  // namespace

// A picture being decoded, and the sizes it is wanted at.
struct PictureCache::DecodeJob {
    struct Wanted {
        SDL_Rect part;
        int width, height;
        SDL_Color tint;
        // A texture of that size, locked, that the thread taking the picture draws into; nullptr
        // once the frame has drawn it or it could not be made.
        SDL_Texture* texture = nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        bool made = false;
    };
    std::shared_ptr<engine::Texture2D> picture;
    std::vector<Wanted> sized;
    // Whether the frame uploads the picture as it is, from its decoded pixels.
    bool upload = false;
    // Set once decoded.
    bool read = false;
    bool opaque = false;
    std::vector<PictureCache::AlphaBand> bands{};
    std::array<SDL_Rect, 2> opaqueBands{};
};

// One frame's pictures being decoded: each is taken by the first thread to reach it, a worker
// in list order or the drawing thread when it needs the picture before a worker got to it.
struct PictureCache::Decoding {
    enum State : int { kWaiting, kTaken, kDone };
    using Wanted = DecodeJob::Wanted;
    using Job = DecodeJob;
    std::vector<Job> jobs;
    std::unique_ptr<std::atomic<int>[]> states;
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::thread> threads;
    // Whether the frames drew while every picture was done (what they did not take then goes).
    bool seenDone = false;

    // Decodes picture `i` unless another thread has taken it; true when this thread did.
    bool Take(std::size_t i) {
        int waiting = kWaiting;
        if (!states[i].compare_exchange_strong(waiting, kTaken)) return false;
        Job& job = jobs[i];
        try {
            engine::Texture2D& picture = *job.picture;
            const std::vector<std::uint8_t>& rgba = picture.pixels();
            Opacity(rgba, picture.width(), picture.height(), &job.opaque, &job.bands, &job.opaqueBands);
            bool all = true;
            for (Wanted& wanted : job.sized) {
                if (wanted.texture)
                    wanted.made = Resized(rgba, picture.width(), picture.height(), wanted.part, wanted.width,
                                          wanted.height, wanted.tint, wanted.pixels, wanted.pitch);
                all = all && wanted.made;
            }
            job.read = true;
            // Drawn only through what was made of them: the pixels go now, not with the frame's
            // last picture.
            if (all && !job.upload) picture.ReleasePixels();
        } catch (const std::exception&) {
            // Asked again when it is drawn, which reports it.
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            states[i] = kDone;
        }
        done.notify_all();
        return true;
    }
    void Work() {
        for (std::size_t i = 0; i < jobs.size(); ++i)
            Take(i);
    }
    Job* Find(const engine::Texture2D* picture) {
        auto found = std::find_if(jobs.begin(), jobs.end(),
                                  [&](const Job& job) { return job.picture.get() == picture; });
        return found == jobs.end() ? nullptr : &*found;
    }
    bool IsDone(const Job& job) const { return states[static_cast<std::size_t>(&job - jobs.data())] == kDone; }
    bool AllDone() const {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (states[i] != kDone) return false;
        }
        return true;
    }
    // The job once done. Meanwhile `meanwhile` is called while it has more to do (returns true).
    Job* Await(Job* job, const std::function<bool()>& meanwhile) {
        const auto i = static_cast<std::size_t>(job - jobs.data());
        if (Take(i)) return job;
        while (meanwhile && states[i] != kDone && meanwhile()) {
        }
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [&] { return states[i] == kDone; });
        return job;
    }
};

PictureCache::PictureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : _renderer(renderer), _budget(budgetBytes) {
#ifdef __GLIBC__
    // Pixels come and go in megabytes. glibc raises its threshold for giving an allocation a
    // mapping of its own to the size of each such block freed, after which they all come from
    // the heap, fragment it and keep their pages. A fixed threshold keeps the blocks over 1 MiB
    // in mappings given back when they are freed; smaller ones reuse the heap's pages.
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0;
    (void)fixed;
#endif
}

namespace {

std::size_t BytesOf(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

}  // namespace

void PictureCache::Destroy(SDL_Texture* texture) {
    if (!texture) return;
    _bytes -= std::min(_bytes, BytesOf(texture));
    SDL_DestroyTexture(texture);
}

PictureCache::~PictureCache() {
    FinishDecoding();
    Clear();
}

void PictureCache::Clear() {
    FinishDecoding();
    if (_making) Destroy(_making->texture);
    _making.reset();
    _runs.clear();
    for (auto& [id, upload] : _uploads)
        Destroy(upload.texture);
    _uploads.clear();
    for (auto& [key, list] : _sized) {
        for (Scaled& sized : list)
            Destroy(sized.texture);
    }
    _sized.clear();
    for (auto& [colour, solid] : _solids)
        Destroy(solid.first);
    _solids.clear();
    _bytes = 0;
}

SDL_Texture* PictureCache::Solid(SDL_Color colour) {
    const std::uint32_t key = Packed({colour.r, colour.g, colour.b, 255});
    auto found = _solids.find(key);
    if (found != _solids.end()) {
        found->second.second = _frame;
        return found->second.first;
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STATIC,
                                             kSolidSize, kSolidSize);
    if (!texture) return nullptr;
    const std::uint32_t pixel = colour.r | (std::uint32_t(colour.g) << 8) | (std::uint32_t(colour.b) << 16);
    std::vector<std::uint32_t> pixels(kSolidSize * kSolidSize, pixel);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSolidSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _bytes += BytesOf(texture);
    _solids[key] = {texture, _frame};
    return texture;
}

std::size_t PictureCache::textureCount() const {
    std::size_t count = _solids.size();
    for (const auto& [id, upload] : _uploads)
        count += upload.texture ? 1 : 0;
    for (const auto& [key, list] : _sized)
        count += list.size();
    return count;
}

SDL_Texture* PictureCache::Source(const engine::PictureCommand& command) {
    SDL_Texture* texture = Uploaded(command);
    if (texture) _uploads[command.picture].drawn = _frame;
    return texture;
}

PictureCache::DecodeJob* PictureCache::Awaited(const engine::Texture2D* picture, bool* pending) {
    *pending = false;
    for (const std::unique_ptr<Decoding>& decoding : _decodings) {
        Decoding::Job* job = decoding->Find(picture);
        if (!job) continue;
        if (!_late) return decoding->Await(job, _meanwhile);
        if (decoding->IsDone(*job)) return job;
        *pending = true;
        ++_leftOut;
        return nullptr;
    }
    return nullptr;
}

SDL_Texture* PictureCache::Uploaded(const engine::PictureCommand& command) {
    if (!command.texture) return nullptr;
    auto found = _uploads.find(command.picture);
    if (found != _uploads.end() && found->second.texture) {
        found->second.lastUsed = _frame;
        return found->second.texture;
    }
    if (_unreadable.count(command.picture)) return nullptr;
    if (_deferred.count(command.picture)) {
        ++_leftOut;
        return nullptr;
    }
    engine::Texture2D& picture = *command.texture;
    bool pending = false;
    Awaited(&picture, &pending);
    if (pending) return nullptr;
    try {
        const std::vector<std::uint8_t>& rgba = picture.pixels();
        SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888,
                                                 SDL_TEXTUREACCESS_STATIC, picture.width(), picture.height());
        if (!texture) throw std::runtime_error(SDL_GetError());
        SDL_UpdateTexture(texture, nullptr, rgba.data(), picture.width() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        bool opaque = false;
        std::vector<AlphaBand> bands;
        std::array<SDL_Rect, 2> opaqueBands{};
        Opacity(rgba, picture.width(), picture.height(), &opaque, &bands, &opaqueBands);
        picture.ReleasePixels();
        _bytes += BytesOf(texture);
        _uploads[command.picture] = {command.texture, texture, _frame, opaque, std::move(bands), opaqueBands};
        return texture;
    } catch (const std::exception& error) {
        _unreadable.insert(command.picture);
        engine::Log::Error("cannot draw picture " + picture.name() + ": " + error.what());
        return nullptr;
    }
}

bool PictureCache::NeedsPixels(const engine::PictureCommand& command, SDL_Color tint, int width,
                               int height) const {
    if (!command.texture || _unreadable.count(command.picture)) return false;
    if (auto found = _uploads.find(command.picture); found != _uploads.end() && found->second.texture)
        return false;
    if (width <= 0 || height <= 0) return true;
    const SDL_Rect part = PartOf(command);
    const auto found = _sized.find({command.picture, part.x, part.y, part.w, part.h, width, height});
    if (found == _sized.end()) return true;
    const std::uint32_t packed = Packed(tint);
    return std::none_of(found->second.begin(), found->second.end(),
                        [&](const Scaled& sized) { return sized.tint == packed; });
}

void PictureCache::Expect(const std::vector<Ahead>& pictures) {
    _expectedPictures.clear();
    _expected.clear();
    for (const Ahead& ahead : pictures) {
        if (!ahead.command->texture || ahead.width <= 0 || ahead.height <= 0) continue;
        _expectedPictures.push_back({*ahead.command, ahead.tint, ahead.width, ahead.height});
        const SDL_Rect part = PartOf(*ahead.command);
        _expected.insert({{ahead.command->picture, part.x, part.y, part.w, part.h, ahead.width, ahead.height},
                          Packed(ahead.tint)});
    }
    for (auto& [key, list] : _sized) {
        for (Scaled& sized : list)
            sized.expected = IsExpected(key, sized.tint);
    }
}

bool PictureCache::IsExpected(const SizeKey& key, std::uint32_t tint) const {
    return _expected.count({key, tint}) != 0;
}

bool PictureCache::MakeExpected() {
    if (!_making) {
        // The next expected picture that no texture holds and none decodes, if it fits beside
        // what is held (room is made from what is not shown, but for other expected pictures).
        for (const ExpectedPicture& expected : _expectedPictures) {
            const engine::PictureCommand& command = expected.command;
            const std::size_t size =
                static_cast<std::size_t>(expected.width) * static_cast<std::size_t>(expected.height) * 4;
            if (_unreadable.count(command.picture) || size > _budget ||
                !NeedsPixels(command, expected.tint, expected.width, expected.height) ||
                std::any_of(_decodings.begin(), _decodings.end(),
                            [&](const std::unique_ptr<Decoding>& decoding) {
                                return decoding->Find(command.texture.get());
                            }))
                continue;
            if (_bytes + size > _budget) KeepToBudget(_budget - size, true);
            if (_bytes + size > _budget) continue;
            _making = std::make_unique<Making>(Making{expected});
            break;
        }
        if (!_making) return false;
        // First its pixels.
        engine::Texture2D& picture = *_making->expected.command.texture;
        try {
            const std::vector<std::uint8_t>& rgba = picture.pixels();
            Opacity(rgba, picture.width(), picture.height(), &_making->opaque, &_making->bands,
                    &_making->opaqueBands);
        } catch (const std::exception&) {
            // Reported when it is drawn.
            _making.reset();
        }
        return true;
    }
    Making& making = *_making;
    const ExpectedPicture& expected = making.expected;
    if (!making.texture) {
        // Then its texture (whose pages cost the making, as they would the frame that showed it).
        making.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                           expected.width, expected.height);
        if (!making.texture) {
            _making.reset();
            return false;
        }
        _bytes += BytesOf(making.texture);
        return true;
    }
    // Then its rows, a bounded number of pixels a frame.
    engine::Texture2D& picture = *expected.command.texture;
    const int rows =
        std::max(1, static_cast<int>(kAheadPixelsPerFrame / static_cast<std::size_t>(expected.width)));
    void* pixels = nullptr;
    int pitch = 0;
    bool drawn = false;
    try {
        drawn = SDL_LockTexture(making.texture, nullptr, &pixels, &pitch) == 0;
        if (drawn)
            ResizedRows(picture.pixels(), picture.width(), PartOf(expected.command), expected.width,
                        expected.height, expected.tint, pixels, pitch, making.row, making.row + rows);
    } catch (const std::exception&) {
    }
    if (pixels) SDL_UnlockTexture(making.texture);
    if (!drawn) {
        Destroy(making.texture);
        _making.reset();
        return false;
    }
    making.row += rows;
    if (making.row < expected.height) return true;
    // Done: kept, unless a frame drew the picture meanwhile.
    const engine::PictureCommand& command = expected.command;
    const SDL_Rect part = PartOf(command);
    const SizeKey key{command.picture, part.x, part.y, part.w, part.h, expected.width, expected.height};
    const std::uint32_t tint = Packed(expected.tint);
    std::vector<Scaled>& list = _sized[key];
    Upload& upload = _uploads[command.picture];
    if (!upload.texture)
        upload = {command.texture, nullptr, _frame, making.opaque, making.bands, making.opaqueBands};
    if (std::any_of(list.begin(), list.end(), [&](const Scaled& sized) { return sized.tint == tint; })) {
        Destroy(making.texture);
    } else {
        SDL_SetTextureBlendMode(making.texture, SDL_BLENDMODE_BLEND);
        list.push_back({making.texture, tint, _frame, false, IsExpected(key, tint)});
    }
    if (!upload.texture) picture.ReleasePixels();
    _making.reset();
    return true;
}

void PictureCache::DecodeAhead(const std::vector<Ahead>& drawn) {
    // Late pictures land in a later frame: their decoding goes on meanwhile.
    if (!_late) FinishDecoding();
    // Room is made first for the textures this frame makes, so that the pictures of the screen
    // left and of the one come to are not held together.
    std::size_t incoming = 0;
    for (const Ahead& ahead : drawn) {
        if (!NeedsPixels(*ahead.command, ahead.tint, ahead.width, ahead.height)) continue;
        // At its drawn size, or uploaded at its own.
        const bool sized = ahead.width > 0 && ahead.height > 0;
        incoming += static_cast<std::size_t>(sized ? ahead.width : ahead.command->texture->width()) *
                    static_cast<std::size_t>(sized ? ahead.height : ahead.command->texture->height()) * 4;
    }
    KeepToBudget(_budget - std::min(_budget, incoming));
    // The decoded pixels wait together for their uploads: no more of them than the budget.
    auto decoding = std::make_unique<Decoding>();
    std::size_t bytes = 0;
    for (const Ahead& ahead : drawn) {
        const engine::PictureCommand& command = *ahead.command;
        engine::Texture2D* picture = command.texture.get();
        const bool sized = ahead.width > 0 && ahead.height > 0;
        Decoding::Job* job = decoding->Find(picture);
        if (!job) {
            const std::size_t size = static_cast<std::size_t>(picture->width()) * picture->height() * 4;
            if (bytes + size > _budget || !NeedsPixels(command, ahead.tint, ahead.width, ahead.height))
                continue;
            // Being decoded since an earlier frame: drawn once it lands.
            if (std::any_of(_decodings.begin(), _decodings.end(),
                            [&](const std::unique_ptr<Decoding>& other) { return other->Find(picture); }))
                continue;
            if (_late && (_holdNew || _madeThisFrame >= kLateBytesPerFrame)) {
                _deferred.insert(command.picture);
                continue;
            }
            bytes += size;
            decoding->jobs.push_back({command.texture, {}});
            job = &decoding->jobs.back();
        }
        if (!sized) job->upload = true;
        if (!sized || !NeedsPixels(command, ahead.tint, ahead.width, ahead.height)) continue;
        const SDL_Rect part = PartOf(command);
        const bool again = std::any_of(job->sized.begin(), job->sized.end(), [&](const Decoding::Wanted& w) {
            return SDL_RectEquals(&w.part, &part) && w.width == ahead.width && w.height == ahead.height &&
                   Packed(w.tint) == Packed(ahead.tint);
        });
        if (again) continue;
        // Made here, so that its pixels are the heap's of the drawing thread; drawn into by a worker.
        Decoding::Wanted wanted{part, ahead.width, ahead.height, ahead.tint};
        wanted.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                           ahead.width, ahead.height);
        if (!wanted.texture) continue;
        _bytes += BytesOf(wanted.texture);
        _madeThisFrame += BytesOf(wanted.texture);
        if (SDL_LockTexture(wanted.texture, nullptr, &wanted.pixels, &wanted.pitch) != 0) {
            Destroy(wanted.texture);
            continue;
        }
        job->sized.push_back(wanted);
    }
    if (decoding->jobs.empty()) return;
    decoding->states = std::make_unique<std::atomic<int>[]>(decoding->jobs.size());
    const std::size_t workers = std::min<std::size_t>(
        {decoding->jobs.size(), std::max(1u, std::thread::hardware_concurrency()), kDecoders});
    Decoding* shared = decoding.get();
    for (std::size_t i = 0; i < workers; ++i)
        decoding->threads.emplace_back([shared] { shared->Work(); });
    _decodings.push_back(std::move(decoding));
}

void PictureCache::FinishDecoding() {
    for (const std::unique_ptr<Decoding>& decoding : _decodings)
        Finish(*decoding);
    _decodings.clear();
}

void PictureCache::Finish(Decoding& decoding) {
    for (std::thread& thread : decoding.threads)
        thread.join();
    // Pixels drawn only through what the workers made of them: the textures hold them.
    for (Decoding::Job& job : decoding.jobs) {
        for (Decoding::Wanted& wanted : job.sized) {
            if (!wanted.texture) continue;
            SDL_UnlockTexture(wanted.texture);
            Destroy(wanted.texture);
        }
        auto upload = _uploads.find(job.picture->GetInstanceID());
        if (job.read && (upload == _uploads.end() || !upload->second.texture)) job.picture->ReleasePixels();
    }
}

SDL_Texture* PictureCache::SizedAhead(const engine::PictureCommand& command, const SizeKey& key,
                                      SDL_Color tint, std::vector<Scaled>& list, bool* pending) {
    Decoding::Job* job = Awaited(command.texture.get(), pending);
    if (!job || !job->read) return nullptr;
    const SDL_Rect part{std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key)};
    const int width = std::get<5>(key), height = std::get<6>(key);
    auto wanted = std::find_if(job->sized.begin(), job->sized.end(), [&](const Decoding::Wanted& w) {
        return w.texture && w.made && SDL_RectEquals(&w.part, &part) && w.width == width &&
               w.height == height && Packed(w.tint) == Packed(tint);
    });
    if (wanted == job->sized.end()) return nullptr;
    Upload& upload = _uploads[command.picture];
    if (!upload.texture) upload = {command.texture, nullptr, _frame, job->opaque, job->bands, job->opaqueBands};
    SDL_Texture* texture = wanted->texture;
    wanted->texture = nullptr;
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    list.push_back({texture, Packed(tint), _frame, false, IsExpected(key, Packed(tint))});
    ++_builds;
    return texture;
}

bool PictureCache::Opaque(const engine::PictureCommand& command) const {
    auto found = _uploads.find(command.picture);
    return found != _uploads.end() && found->second.opaque;
}

void PictureCache::Runs(const engine::PictureCommand& command, int width, int height, std::vector<Run>* out) const {
    out->clear();
    auto found = _uploads.find(command.picture);
    if (found == _uploads.end() || found->second.bands.empty() || width <= 0 || height <= 0) return;
    const std::vector<AlphaBand>& bands = found->second.bands;
    const SDL_Rect part = PartOf(command);
    const SizeKey key{command.picture, part.x, part.y, part.w, part.h, width, height};
    if (auto known = _runs.find(key); known != _runs.end()) {
        *out = known->second;
        return;
    }
    // Those of pictures long gone go now and then.
    constexpr std::size_t kMostKept = 256;
    if (_runs.size() >= kMostKept) _runs.clear();
    std::vector<Run>* runs = &_runs[key];
    const double sx = static_cast<double>(width) / part.w, sy = static_cast<double>(height) / part.h;
    // Each row and column of the sized picture takes its pixels from one of the part's, the
    // nearest: give or take one. So a row is told by the bands of the rows round the one it
    // takes, and a run of columns counts only inside, a column of the picture and one of the
    // sized picture in from each side; the rest is blended.
    auto inside = [&](int x0, int x1, int* from, int* to) {
        *from = std::clamp(static_cast<int>(std::ceil((x0 + 1 - part.x) * sx)) + 1, 0, width);
        *to = std::clamp(static_cast<int>(std::floor((x1 - 1 - part.x) * sx)) - 1, 0, width);
        return *to - *from >= 16;
    };
    std::vector<AlphaBand::Columns> met, row, last;
    auto rowOf = [&](int y) {
        const int first = std::max(part.y, part.y + static_cast<int>(std::floor((y - 1) / sy)) - 1);
        const int final = std::min(part.y + part.h - 1, part.y + static_cast<int>(std::floor((y + 1) / sy)) + 1);
        const std::size_t lastBand = bands.size() - 1;
        met.clear();
        for (std::size_t i = std::min<std::size_t>(first / kBandRows, lastBand);
             i <= std::min<std::size_t>(final / kBandRows, lastBand); ++i) {
            if (bands[i].y1 <= first || bands[i].y0 > final) continue;
            if (met.empty()) {
                met = bands[i].columns;
                continue;
            }
            // Where two bands meet: what both are, or mixed (clear only where both are).
            std::vector<AlphaBand::Columns> both;
            std::size_t a = 0, b = 0;
            const auto& other = bands[i].columns;
            for (int x = 0; a < met.size() && b < other.size();) {
                const int end = std::min(met[a].x1, other[b].x1);
                const bool same = met[a].cover == other[b].cover && met[a].colour == other[b].colour;
                both.push_back({x, end, same ? met[a].cover : AlphaBand::kMixed, same ? met[a].colour : 0});
                x = end;
                if (met[a].x1 == end) ++a;
                if (other[b].x1 == end) ++b;
            }
            Tidy(&both);
            met = std::move(both);
        }
        // In the sized picture's columns: the runs' insides, the rest mixed.
        row.clear();
        int at = 0;
        for (const AlphaBand::Columns& run : met) {
            int from = 0, to = 0;
            if (run.cover == AlphaBand::kMixed || run.x1 <= part.x || run.x0 >= part.x + part.w ||
                !inside(std::max(run.x0, part.x), std::min(run.x1, part.x + part.w), &from, &to))
                continue;
            if (from > at) row.push_back({at, from, AlphaBand::kMixed, 0});
            row.push_back({from, to, run.cover, run.colour});
            at = to;
        }
        if (at < width) row.push_back({at, width, AlphaBand::kMixed, 0});
    };
    for (int y = 0; y < height;) {
        rowOf(y);
        last = row;
        int end = y + 1;
        for (; end < height; ++end) {
            rowOf(end);
            if (row != last) break;
        }
        for (const AlphaBand::Columns& run : last) {
            if (run.cover == AlphaBand::kClear) continue;
            const Run::Kind kind = run.cover == AlphaBand::kOpaque ? Run::kOpaque
                                   : run.cover == AlphaBand::kEven ? Run::kEven
                                                                   : Run::kBlend;
            const std::uint32_t c = run.colour;
            runs->push_back({{run.x0, y, run.x1 - run.x0, end - y}, kind,
                             SDL_Color{Uint8(c >> 24), Uint8(c >> 16), Uint8(c >> 8), Uint8(c)}});
        }
        y = end;
    }
    *out = *runs;
}

std::array<SDL_Rect, 2> PictureCache::OpaqueBands(const engine::PictureCommand& command, int width,
                                                  int height) const {
    auto found = _uploads.find(command.picture);
    if (found == _uploads.end()) return {};
    const SDL_Rect part = PartOf(command);
    const auto& bands = found->second.opaqueBands;
    return {ScaledInto(bands[0], part, width, height, 1), ScaledInto(bands[1], part, width, height, 1)};
}

bool PictureCache::Draw(SDL_Texture* target, SDL_Texture* source, const SDL_Rect& part, SDL_Color tint) {
    // Switching targets forgets the clip; the caller's is put back after.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    if (SDL_SetRenderTarget(_renderer, target) != 0) return false;
    // A straight copy of the tinted pixels, alpha included: blending happens when it is drawn.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    const int drawn = SDL_RenderCopy(_renderer, source, &part, nullptr);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetRenderTarget(_renderer, previous);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    ++_builds;
    return drawn == 0;
}

SDL_Texture* PictureCache::Sized(const engine::PictureCommand& command, int width, int height,
                                 SDL_Color tint) {
    if (width <= 0 || height <= 0 || !command.texture) return nullptr;
    const SDL_Rect part = PartOf(command);
    const SizeKey key{command.picture, part.x, part.y, part.w, part.h, width, height};
    const std::uint32_t packed = Packed(tint);
    if (auto found = _sized.find(key); found != _sized.end()) {
        for (Scaled& sized : found->second) {
            if (sized.tint == packed) {
                sized.lastUsed = _frame;
                return sized.texture;
            }
        }
    }
    std::vector<Scaled>& list = _sized[key];
    bool pending = false;
    if (SDL_Texture* ahead = SizedAhead(command, key, tint, list, &pending)) return ahead;
    if (pending) return nullptr;
    // Only a texture still to be drawn needs the picture itself.
    SDL_Texture* source = Uploaded(command);
    if (!source) return nullptr;
    // Another tint: redraw a texture of this size not drawn this frame, or make one.
    auto spare = std::find_if(list.begin(), list.end(),
                              [&](const Scaled& s) { return s.lastUsed != _frame && s.target; });
    if (spare == list.end()) {
        SDL_Texture* made =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!made) return nullptr;
        _bytes += BytesOf(made);
        list.push_back({made, packed, _frame, true, IsExpected(key, packed)});
        spare = list.end() - 1;
    }
    spare->tint = packed;
    spare->lastUsed = _frame;
    if (!Draw(spare->texture, source, part, tint)) return nullptr;
    // Over the budget, the picture's upload goes at once rather than at the end of the frame.
    if (_bytes > _budget) DropUpload(command.picture);
    return spare->texture;
}

bool PictureCache::SizedReadable(const engine::PictureCommand& command, int width, int height,
                                 SDL_Color tint) const {
    const SDL_Rect part = PartOf(command);
    const auto found = _sized.find({command.picture, part.x, part.y, part.w, part.h, width, height});
    if (found == _sized.end()) return false;
    const std::uint32_t packed = Packed(tint);
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const Scaled& sized) { return sized.tint == packed && !sized.target; });
}

void PictureCache::Shown(const engine::PictureCommand& command, int width, int height, SDL_Color tint) {
    if (!command.texture) return;
    auto upload = _uploads.find(command.picture);
    if (upload != _uploads.end()) {
        upload->second.lastUsed = _frame;
        if (width <= 0 || height <= 0) upload->second.shownAsIs = _frame;
    }
    if (width <= 0 || height <= 0) return;
    const SDL_Rect part = PartOf(command);
    auto found = _sized.find({command.picture, part.x, part.y, part.w, part.h, width, height});
    if (found == _sized.end()) return;
    const std::uint32_t packed = Packed(tint);
    for (Scaled& sized : found->second) {
        if (sized.tint == packed) sized.lastUsed = _frame;
    }
}

void PictureCache::Drop(std::uint64_t picture) {
    if (_making && _making->expected.command.picture == picture) {
        Destroy(_making->texture);
        _making.reset();
    }
    for (auto it = _runs.lower_bound({picture, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != _runs.end() && std::get<0>(it->first) == picture;)
        it = _runs.erase(it);
    for (auto it = _sized.lower_bound({picture, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != _sized.end() && std::get<0>(it->first) == picture;) {
        for (const Scaled& sized : it->second)
            Destroy(sized.texture);
        it = _sized.erase(it);
    }
    auto upload = _uploads.find(picture);
    if (upload == _uploads.end()) return;
    Destroy(upload->second.texture);
    _uploads.erase(upload);
}

void PictureCache::DropUpload(std::uint64_t picture) {
    auto found = _uploads.find(picture);
    if (found == _uploads.end() || !found->second.texture) return;
    Destroy(found->second.texture);
    found->second.texture = nullptr;
}

void PictureCache::EndFrame() {
    if (!_late) {
        FinishDecoding();
    } else {
        // Decodings done a whole frame ago have been drawn from: what they made that no frame took goes.
        for (auto it = _decodings.begin(); it != _decodings.end();) {
            Decoding& decoding = **it;
            if (decoding.AllDone() && decoding.seenDone) {
                Finish(decoding);
                it = _decodings.erase(it);
                continue;
            }
            decoding.seenDone = decoding.AllDone();
            ++it;
        }
    }
    for (auto it = _sized.begin(); it != _sized.end();) {
        std::vector<Scaled>& list = it->second;
        auto upload = _uploads.find(std::get<0>(it->first));
        const bool gone = upload == _uploads.end() || upload->second.picture.expired();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Scaled& s) {
                                      const bool drop =
                                          gone || (!s.expected && _frame - s.lastUsed > kKeepFrames);
                                      if (drop) Destroy(s.texture);
                                      return drop;
                                  }),
                   list.end());
        it = list.empty() ? _sized.erase(it) : std::next(it);
    }
    for (auto it = _solids.begin(); it != _solids.end();) {
        if (_frame - it->second.second > kKeepFrames) {
            Destroy(it->second.first);
            it = _solids.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        if (it->second.picture.expired()) {
            Destroy(it->second.texture);
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
    KeepToBudget(_budget);
    _deferred.clear();
    _madeThisFrame = 0;
    ++_frame;
}

void PictureCache::KeepToBudget(std::size_t budget, bool keepExpected) {
    if (_bytes <= budget) return;
    // Uploads first, oldest first, even those made into sized textures this frame, but none drawn
    // as it is this frame. Then the sized textures not drawn this frame, oldest first.
    struct Candidate {
        std::uint64_t lastUsed;
        bool sized;
        SDL_Texture* texture;
        bool expected = false;
    };
    std::vector<Candidate> candidates;
    for (const auto& [id, upload] : _uploads) {
        // Drawn as it is from its upload, a picture shown needs it for the next repaint.
        if (upload.texture && upload.drawn != _frame && upload.shownAsIs != _frame)
            candidates.push_back({upload.lastUsed, false, upload.texture});
    }
    for (const auto& [key, list] : _sized) {
        for (const Scaled& sized : list) {
            if (sized.lastUsed != _frame && !(keepExpected && sized.expected))
                candidates.push_back({sized.lastUsed, true, sized.texture, sized.expected});
        }
    }
    // Those of what is expected to show next last.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.sized != b.sized) return b.sized;
        if (a.expected != b.expected) return b.expected;
        return a.lastUsed < b.lastUsed;
    });
    std::set<SDL_Texture*> dropped;
    for (const Candidate& candidate : candidates) {
        if (_bytes <= budget) break;
        dropped.insert(candidate.texture);
        Destroy(candidate.texture);
    }
    for (auto& [id, upload] : _uploads) {
        if (dropped.count(upload.texture)) upload.texture = nullptr;
    }
    for (auto it = _sized.begin(); it != _sized.end();) {
        std::vector<Scaled>& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Scaled& s) { return dropped.count(s.texture); }),
                   list.end());
        it = list.empty() ? _sized.erase(it) : std::next(it);
    }
}

}  // namespace hosts
