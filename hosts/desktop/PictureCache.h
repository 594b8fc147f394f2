#pragma once
// PictureCache: the desktop renderer's textures of pictures. Each picture is uploaded once, at
// its own size, from the pixels its Texture2D decodes on first request, which are then handed
// back (ReleasePixels): the texture is the one copy. From it the cache makes the picture's part
// at the size and tint it is drawn with, so that a frame draws it with a plain copy and never
// scales a big picture again; that texture is remade only when the size or the tint changes
// (a texture left over from another tint is redrawn in place). Textures not drawn for a couple
// of seconds, and those of pictures that are gone, are dropped at the end of a frame. While all of
// them together pass the budget, uploads go (a picture's pixels are decoded again should it need
// another size or tint), at once when they have just been made into a sized texture, at the end
// of the frame otherwise, but none drawn as it is that frame; then the sized textures drawn
// longest ago, none drawn or shown this frame (nor the upload of a picture shown as it is). A frame about to
// make textures for new pictures makes room for them first, so that a screen's pictures and the last one's
// are not held together. The pictures a frame is the first to draw are decoded side by side on worker threads
// before it draws them, and the workers also scale and tint them to the sizes the frame draws them at (with
// the blit the software renderer scales with, nearest pixel), straight into locked textures of those sizes
// made beforehand by the drawing thread (so that their pixels come from its heap): a picture drawn only at
// another size than its own is then never uploaded at its own size, and its decoded pixels are handed back at
// the end of the frame. With late pictures (a window's frames) a frame does not wait for them: what is not
// decoded yet it leaves out, and a later frame draws it from what the workers made. The pictures of a screen
// expected to show next (Expect) are sized by the drawing thread itself on frames with time to
// spare, a piece a frame (pixels as SDL's scaled blit makes them) and only while they fit the
// budget, and are kept before any other texture not shown.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace hosts {

class PictureCache {
  public:
    // `budgetBytes`: how much the textures may take together before unused ones are dropped.
    explicit PictureCache(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudget);
    static constexpr std::size_t kDefaultBudget = 16u << 20;
    // The renderer's budget, in eighths of a screen's pixels.
    static constexpr std::size_t kBudgetEighths = 16;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The command's picture at its own size, blended; nullptr without a picture or when it cannot be
    // read (said once in the log).
    SDL_Texture* Source(const engine::PictureCommand& command);
    // Whether every pixel of the command's picture is opaque (false until it has been uploaded).
    bool Opaque(const engine::PictureCommand& command) const;
    // How to copy the command's picture at `width` x `height` (its source part sized so) 1:1
    // blending no more than needs it: rectangles of it, in its pixels, that together hold every
    // pixel that is not wholly see-through, each opaque (to copy as it is), even (every pixel the
    // one see-through `colour`: a plain colour blended, as a shadow is) or neither (to blend).
    // Empty when nothing is known of its pixels yet.
    struct Run {
        enum Kind : std::uint8_t { kBlend, kOpaque, kEven };
        SDL_Rect rect;
        Kind kind;
        SDL_Color colour{};
    };
    void Runs(const engine::PictureCommand& command, int width, int height, std::vector<Run>* runs) const;
    // Two bands of the command's picture at `width` x `height` that are opaque for certain, one
    // across and one down (a rounded panel's all but its corners); empty ones when not known.
    std::array<SDL_Rect, 2> OpaqueBands(const engine::PictureCommand& command, int width, int height) const;
    // The command's source part at `width` x `height` pixels, times `tint`, to copy 1:1.
    SDL_Texture* Sized(const engine::PictureCommand& command, int width, int height, SDL_Color tint);
    // Whether that texture's pixels can be read by locking it (a decoding worker drew it).
    bool SizedReadable(const engine::PictureCommand& command, int width, int height, SDL_Color tint) const;

    // A kSolidSize square of one colour with no alpha channel, to copy with an alpha: the blend
    // the renderer does fastest.
    SDL_Texture* Solid(SDL_Color colour);
    static constexpr int kSolidSize = 256;

    // The command is on the screen this frame, painted or not: its textures at `width` x `height`
    // (or its own size) and `tint` are in use.
    void Shown(const engine::PictureCommand& command, int width, int height, SDL_Color tint);
    // Drops every texture of the picture (the draw list no longer shows it).
    void Drop(std::uint64_t picture);
    // Ends a frame: drops the textures not drawn or shown for a while.
    void EndFrame();
    // Drops every texture (after the renderer lost them).
    void Clear();

    // Starts decoding side by side, on worker threads, the pixels of the pictures among `drawn`
    // (each command with its tint) that no texture holds at the size and tint they are drawn
    // with, so that a screen showing many new pictures at once does not wait for them all in a
    // row: the frame goes on drawing meanwhile, and waits for a picture only when it comes to it.
    // The workers are done by the end of the frame; with late pictures, by the end of a later one
    // (what they made that no frame has drawn a frame after they finished goes then).
    struct Ahead {
        const engine::PictureCommand* command;
        SDL_Color tint;
        // The size it is drawn at through Sized; 0 x 0 when it is drawn from its Source.
        int width = 0, height = 0;
    };
    void DecodeAhead(const std::vector<Ahead>& drawn);

    // The pictures of what is expected to show next (a screen to be gone back to), at the sizes
    // and tints they will be drawn with: from now until the next call their textures are kept
    // before any other not shown, dropped only when what a frame shows needs the room.
    void Expect(const std::vector<Ahead>& pictures);
    // On a frame with time to spare: does a piece of making the sized texture of an expected
    // picture that none holds and that fits the budget beside what is held (making room from what
    // is not shown): its pixels decoded, its texture made, or up to kAheadPixelsPerFrame of its
    // pixels drawn, so that no such frame does much whether or not there is time between frames.
    // The texture is kept once made, drawn or not. Whether there was anything to do.
    bool MakeExpected();
    static constexpr std::size_t kAheadPixelsPerFrame = 1u << 18;

    // Whether pictures are being decoded.
    bool decoding() const { return !_decodings.empty(); }
    // With `late`, a frame does not wait for a picture still being decoded: Source and Sized give
    // nullptr for it (counted in leftOut) and a later frame, drawing it again, finds it ready.
    // Without, a frame waits for every picture it draws (a screenshot's).
    void SetLate(bool late) { _late = late; }
    // With late pictures and `hold`, pictures new to the frame are left for the next one to start
    // (a frame that has done much already).
    void HoldNew(bool hold) { _holdNew = hold; }
    // How many draws have been left out so far because their picture was not decoded yet.
    std::uint64_t leftOut() const { return _leftOut; }
    // Work the drawing thread does while it waits for a picture being decoded, a piece at each
    // call, until it returns false.
    void SetMeanwhile(std::function<bool()> work) { _meanwhile = std::move(work); }

    // How many times a sized texture has been drawn (made or redrawn for another tint).
    std::uint64_t builds() const { return _builds; }
    // How many textures are held (sources and sized), and their bytes.
    std::size_t textureCount() const;
    std::size_t bytes() const { return _bytes; }
    // How much the textures may take together from the end of this frame on.
    void SetBudget(std::size_t bytes) { _budget = bytes; }

    // A band of a picture's rows, in its pixels from the top left, as runs of columns over the
    // band's whole width, left to right: columns wholly see-through in every row, opaque in every
    // row, of one see-through colour (RGBA) in every row, or mixed.
    struct AlphaBand {
        enum Cover : std::uint8_t { kClear, kMixed, kOpaque, kEven };
        struct Columns {
            int x0, x1;
            Cover cover;
            std::uint32_t colour;
            bool operator==(const Columns&) const = default;
        };
        int y0, y1;
        std::vector<Columns> columns;
    };

  private:
    struct Upload {
        std::weak_ptr<engine::Texture2D> picture;
        // The upload, or nullptr once the budget dropped it.
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        bool opaque = false;
        // What of the picture is see-through, band by band of rows.
        std::vector<AlphaBand> bands{};
        // A band across and one down whose every pixel is opaque.
        std::array<SDL_Rect, 2> opaqueBands{};
        // The frame that last drew the upload as it is (not through a sized texture).
        std::uint64_t drawn = static_cast<std::uint64_t>(-1);
        // The frame that last showed the picture drawn as it is (painted or in a kept layer).
        std::uint64_t shownAsIs = static_cast<std::uint64_t>(-1);
    };
    struct Scaled {
        SDL_Texture* texture;
        std::uint32_t tint;
        std::uint64_t lastUsed;
        // Whether the renderer can draw into it (else its pixels come from a worker's surface).
        bool target;
        // Whether it was among the expected pictures the last time they were given (Expect).
        bool expected = false;
    };
    // Picture id, source part (x, y, w, h) and size.
    using SizeKey = std::tuple<std::uint64_t, int, int, int, int, int, int>;

    // Whether drawing `command` at `width` x `height` (0 x 0: at its own size) needs its picture's
    // pixels: no upload and no texture of that size and tint.
    bool NeedsPixels(const engine::PictureCommand& command, SDL_Color tint, int width, int height) const;
    // The picture's upload, made if need be, for a sized texture to be drawn from.
    SDL_Texture* Uploaded(const engine::PictureCommand& command);
    struct Decoding;
    // Whether the sized texture of `key` at `tint` is among the expected ones.
    bool IsExpected(const SizeKey& key, std::uint32_t tint) const;
    // Waits for every decoding worker, and hands back the pixels only they used.
    void FinishDecoding();
    void Finish(Decoding& decoding);
    struct DecodeJob;
    // The job decoding `picture`, done (awaited unless pictures may come late); nullptr when none
    // decodes it or, with `*pending` set, when it is not done yet.
    DecodeJob* Awaited(const engine::Texture2D* picture, bool* pending);
    // The texture of `key` at `tint` a worker drew, nullptr when none did (with `*pending` set
    // when it is still being drawn).
    SDL_Texture* SizedAhead(const engine::PictureCommand& command, const SizeKey& key, SDL_Color tint,
                            std::vector<Scaled>& list, bool* pending);
    bool Draw(SDL_Texture* target, SDL_Texture* source, const SDL_Rect& part, SDL_Color tint);
    void Destroy(SDL_Texture* texture);
    // Destroys the upload of `picture`, keeping what is known of its pixels.
    void DropUpload(std::uint64_t picture);
    // Drops uploads, then the longest unused sized textures, those of expected pictures last (or,
    // with `keepExpected`, not at all), until the rest fit `budget`; none drawn or shown this frame.
    void KeepToBudget(std::size_t budget, bool keepExpected = false);

    SDL_Renderer* _renderer;
    // Oldest first; with late pictures, several frames' may be under way together.
    std::vector<std::unique_ptr<Decoding>> _decodings;
    bool _late = false;
    std::uint64_t _leftOut = 0;
    // With late pictures: this frame's bytes of textures made for the workers, and the pictures
    // whose decoding waits for a later frame.
    std::size_t _madeThisFrame = 0;
    std::set<std::uint64_t> _deferred;
    bool _holdNew = false;
    // The expected pictures, as last given, and their sized textures' keys and tints.
    struct ExpectedPicture {
        engine::PictureCommand command;
        SDL_Color tint;
        int width, height;
    };
    std::vector<ExpectedPicture> _expectedPictures;
    // The expected picture being made: what is known of its pixels, its texture once made and
    // the first of its rows still to draw.
    struct Making {
        ExpectedPicture expected;
        SDL_Texture* texture = nullptr;
        int row = 0;
        bool opaque = false;
        std::vector<AlphaBand> bands{};
        std::array<SDL_Rect, 2> opaqueBands{};
    };
    std::unique_ptr<Making> _making;
    std::set<std::pair<SizeKey, std::uint32_t>> _expected;
    std::function<bool()> _meanwhile;
    std::map<std::uint64_t, Upload> _uploads;
    std::set<std::uint64_t> _unreadable;
    std::map<SizeKey, std::vector<Scaled>> _sized;
    // The runs each picture is copied in at each size, worked out once.
    mutable std::map<SizeKey, std::vector<Run>> _runs;
    // By colour (RGB), with the frame each was last drawn in.
    std::map<std::uint32_t, std::pair<SDL_Texture*, std::uint64_t>> _solids;
    std::uint64_t _frame = 0;
    std::uint64_t _builds = 0;
    std::size_t _budget;
    std::size_t _bytes = 0;
};

}  // namespace hosts
