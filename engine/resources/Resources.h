#pragma once
// Resources: the files shipped with the app, loaded by resource name. A name is a path
// below a resource root without extension ("Data/GunInfo/data_guns_info"); the extension
// says the kind: .json or .txt for text, .png for pictures, .wav for sounds. The roots are
// searched in order: by default the source tree's assets/ and the build's generated
// assets. A name is relative and never steps up with "..": any other is refused and logged
// as an error. Each file is loaded once and then served from memory; pictures and sounds that
// nothing else holds any more stay up to 8 MiB, the most recently asked first, and older ones
// are read again when asked for. A missing resource
// answers empty and logs a warning; a malformed file answers empty and logs an error; either
// is remembered, so asking again answers empty at once, until UnloadAll. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/json/RecordFields.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class Json;

enum class ResourceKind { Text, Texture, Audio };

class Resources {
  public:
    static const std::vector<std::filesystem::path>& roots();
    // Replaces the roots (hosts with installed assets, tests) and forgets what was loaded.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    // Called with a file's path before it is read, so that a host whose files arrive over the
    // network (the browser) can bring it in first; none by default.
    using BeforeRead = std::function<void(const std::filesystem::path&)>;
    static void SetBeforeRead(BeforeRead beforeRead);

    // Such a host's files come in the background: `arrived` answers whether a file's bytes are
    // in, and `fetch` asks for one in the background. Without them every file is in.
    struct FileArrival {
        std::function<bool(const std::filesystem::path&)> arrived;
        std::function<void(const std::filesystem::path&)> fetch;
    };
    static void SetFileArrival(FileArrival arrival);
    // A resource the app is going to read.
    struct Wanted {
        std::string name;
        ResourceKind kind;
    };
    // Asks for the files of `wanted` that have not come, in the background; answers whether all
    // are in. A resource that does not exist counts as in (reading it reports it).
    static bool Prefetch(const std::vector<Wanted>& wanted);
    // Runs `then` once the files of `wanted` are in: at once when they already are, else in the
    // first frame after they came (RunArrived), having asked for them.
    static void WhenReady(std::vector<Wanted> wanted, std::function<void()> then);
    // Runs what waits on files that have come; the engine calls it at the start of every frame.
    static void RunArrived();
    // Back to the source tree's and the build's assets.
    static void ResetRoots();
    // Forgets what was loaded, so that files are read again.
    static void UnloadAll();

    static std::optional<TextAsset> LoadText(std::string_view name);
    // A text resource parsed as JSON. Defined with the JSON reader: include
    // engine/resources/JsonResources.h to call it.
    static std::optional<Json> LoadJson(std::string_view name);
    // A data asset: a JSON text resource mapped onto the record T (engine/resources/JsonResources.h).
    template <FieldRecord T>
    static std::optional<T> LoadData(std::string_view name);
    static std::shared_ptr<Texture2D> LoadTexture(std::string_view name);
    // The whole picture as a sprite.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view name);

    // The names of the resources below `folder`, subfolders included, of one kind or of
    // all, sorted; a name present in several roots is listed once.
    static std::vector<std::string> List(std::string_view folder,
                                         std::optional<ResourceKind> kind = std::nullopt);
};

}  // namespace engine
