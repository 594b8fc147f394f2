#include "engine/resources/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <set>

#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string>& Extensions(ResourceKind kind) {
    static const std::vector<std::string> text{".json", ".txt"};
    static const std::vector<std::string> texture{".png"};
    static const std::vector<std::string> audio{".wav"};
    switch (kind) {
        case ResourceKind::Text:
            return text;
        case ResourceKind::Texture:
            return texture;
        case ResourceKind::Audio:
            return audio;
    }
    return text;
}

std::optional<ResourceKind> KindOf(const fs::path& file) {
    for (ResourceKind kind : {ResourceKind::Text, ResourceKind::Texture, ResourceKind::Audio}) {
        const auto& extensions = Extensions(kind);
        if (std::find(extensions.begin(), extensions.end(), file.extension().string()) != extensions.end()) {
            return kind;
        }
    }
    return std::nullopt;
}

std::vector<fs::path> DefaultRoots() {
    return {GUNSIM_SOURCE_ASSETS, GUNSIM_GENERATED_ASSETS};
}

// What was loaded, and the names that failed to load: a failure is reported once, not on
// every later request (a picture asked for every frame).
template <class T>
struct Cache {
    std::map<std::string, T, std::less<>> values;
    std::set<std::string, std::less<>> failed;
    // When each value was last asked for (a count of requests).
    std::map<std::string, std::uint64_t, std::less<>> asked;
};

// Every request for a loaded value counts one.
std::uint64_t gRequests = 0;

struct LoadedResources {
    Cache<TextAsset> texts;
    Cache<Json> jsons;
    Cache<std::shared_ptr<Texture2D>> textures;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    Cache<std::shared_ptr<AudioClip>> clips;
};

struct ResourcesState {
    std::vector<fs::path> roots = DefaultRoots();
    Resources::BeforeRead beforeRead;
    Resources::FileArrival arrival;
    // What waits on files still coming, in the order asked.
    std::vector<std::pair<std::vector<Resources::Wanted>, std::function<void()>>> waiting;
    LoadedResources loaded;
};

// Kept until the process ends and never destroyed: what it holds is only memory, which the
// process gives back whole when it exits, instead of freeing each cached file one by one.
ResourcesState& State() {
    static ResourcesState& state = *new ResourcesState;
    return state;
}

template <class Range>
std::string Join(const Range& items, std::string_view separator) {
    std::string joined;
    for (const auto& item : items) {
        if (!joined.empty()) joined += separator;
        joined += fs::path(item).string();
    }
    return joined;
}

// Whether `name` stays below a root: a relative path that never steps up with "..".
bool StaysBelowRoots(std::string_view name) {
    if (name.starts_with('/')) return false;
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool RefusedName(std::string_view name) {
    if (StaysBelowRoots(name)) return false;
    Log::Error("Resources: refused the name \"" + std::string(name) +
               "\": a resource name is a relative path below the resource roots, without \"..\"");
    return true;
}

// The first file of the name with an extension of the kind, root by root, or none. Joined as
// text and tested with one stat each: this runs for every picture a screen uses.
std::optional<fs::path> Present(std::string_view name, ResourceKind kind) {
    std::string candidate;
    for (const fs::path& root : State().roots) {
        for (const std::string& extension : Extensions(kind)) {
            candidate.assign(root.native());
            if (!candidate.empty() && candidate.back() != '/') candidate += '/';
            candidate.append(name).append(extension);
            struct stat status {};
            if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return fs::path(candidate);
        }
    }
    return std::nullopt;
}

// As Present; logs and answers empty when there is none.
std::optional<fs::path> Locate(std::string_view name, ResourceKind kind) {
    if (RefusedName(name)) return std::nullopt;
    std::optional<fs::path> path = Present(name, kind);
    if (!path)
        Log::Warning("Resources: no resource \"" + std::string(name) + "\" (" + Join(Extensions(kind), " or ") +
                     ") in " + Join(State().roots, ", "));
    return path;
}

// Answers the cached value for `name`, or loads it with `load(path, assetName)` and keeps
// it; a load that throws is logged as a malformed file. A name that failed answers empty
// again without another attempt.
template <class T, class Load>
std::optional<T> Cached(Cache<T>& cache, std::string_view name, ResourceKind kind, Load load) {
    if (auto it = cache.values.find(name); it != cache.values.end()) {
        cache.asked.find(name)->second = ++gRequests;
        return it->second;
    }
    if (cache.failed.contains(name)) return std::nullopt;
    std::optional<fs::path> path = Locate(name, kind);
    if (path) {
        if (State().beforeRead) State().beforeRead(*path);
        try {
            T value = load(*path, path->stem().string());
            cache.asked[std::string(name)] = ++gRequests;
            return cache.values.emplace(std::string(name), std::move(value)).first->second;
        } catch (const std::exception& error) {
            Log::Error("Resources: " + path->string() + " cannot be read: " + error.what());
        }
    }
    cache.failed.emplace(name);
    return std::nullopt;
}

std::string ReadText(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open the file");
    // Read to its end in place: the size known beforehand is only where to start.
    struct stat status {};
    std::string text(
        ::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::size_t>(status.st_size) + 1 : 4096,
        '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) text.resize(text.size() * 2);
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            throw std::runtime_error("cannot read the file");
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    text.resize(filled);
    return text;
}

// Pictures and sounds that nothing but the cache holds any more (a weapon put back, a screen
// closed) stay for a later request up to this many bytes, the most recently asked first; older
// ones are let go and read again when asked for. Without a bound every weapon ever taken would
// stay in memory for the run (and the browser's painter keeps a picture while it lives).
constexpr std::size_t kUnusedBudget = 8u << 20;

// Lets go of the unused pictures and sounds past the budget.
void TrimUnused() {
    LoadedResources& loaded = State().loaded;
    struct Unused {
        std::uint64_t asked;
        std::size_t bytes;
        bool picture;
        std::string name;
    };
    std::vector<Unused> unused;
    for (const auto& [name, texture] : loaded.textures.values) {
        const auto sprite = loaded.sprites.find(name);
        const bool spriteHeld = sprite != loaded.sprites.end() && sprite->second.use_count() > 1;
        const long holders = 1 + (sprite != loaded.sprites.end() ? 1 : 0);
        if (spriteHeld || texture.use_count() > holders) continue;
        unused.push_back({loaded.textures.asked[name],
                          static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4,
                          true, name});
    }
    for (const auto& [name, clip] : loaded.clips.values) {
        if (clip.use_count() > 1) continue;
        unused.push_back({loaded.clips.asked[name], clip->pcm().size() * sizeof(std::int16_t), false, name});
    }
    std::sort(unused.begin(), unused.end(), [](const Unused& a, const Unused& b) { return a.asked > b.asked; });
    std::size_t kept = 0;
    for (const Unused& entry : unused) {
        kept += entry.bytes;
        if (kept <= kUnusedBudget) continue;
        if (entry.picture) {
            loaded.sprites.erase(entry.name);
            loaded.textures.values.erase(entry.name);
            loaded.textures.asked.erase(entry.name);
        } else {
            loaded.clips.values.erase(entry.name);
            loaded.clips.asked.erase(entry.name);
        }
    }
}

}  // namespace

const std::vector<fs::path>& Resources::roots() {
    return State().roots;
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    UnloadAll();
    State().roots = std::move(roots);
}

void Resources::SetBeforeRead(BeforeRead beforeRead) {
    State().beforeRead = std::move(beforeRead);
}

void Resources::SetFileArrival(FileArrival arrival) {
    State().arrival = std::move(arrival);
}

bool Resources::Prefetch(const std::vector<Wanted>& wanted) {
    const FileArrival& arrival = State().arrival;
    if (!arrival.arrived) return true;
    bool all = true;
    for (const Wanted& resource : wanted) {
        if (RefusedName(resource.name)) continue;
        std::optional<fs::path> path = Present(resource.name, resource.kind);
        if (!path || arrival.arrived(*path)) continue;
        all = false;
        if (arrival.fetch) arrival.fetch(*path);
    }
    return all;
}

void Resources::WhenReady(std::vector<Wanted> wanted, std::function<void()> then) {
    if (Prefetch(wanted)) {
        then();
        return;
    }
    State().waiting.emplace_back(std::move(wanted), std::move(then));
}

void Resources::RunArrived() {
    auto& waiting = State().waiting;
    if (waiting.empty()) return;
    const FileArrival& arrival = State().arrival;
    std::vector<std::function<void()>> ready;
    std::erase_if(waiting, [&](auto& entry) {
        for (const Wanted& resource : entry.first) {
            std::optional<fs::path> path = Present(resource.name, resource.kind);
            if (path && arrival.arrived && !arrival.arrived(*path)) return false;
        }
        ready.push_back(std::move(entry.second));
        return true;
    });
    // Run after the list is settled: what runs may wait on more files.
    for (auto& then : ready)
        then();
}

void Resources::ResetRoots() {
    SetRoots(DefaultRoots());
}

void Resources::UnloadAll() {
    State().loaded = LoadedResources{};
}

std::optional<TextAsset> Resources::LoadText(std::string_view name) {
    return Cached(State().loaded.texts, name, ResourceKind::Text,
                  [](const fs::path& path, std::string assetName) {
                      return TextAsset{std::move(assetName), ReadText(path)};
                  });
}

std::optional<Json> Resources::LoadJson(std::string_view name) {
    return Cached(State().loaded.jsons, name, ResourceKind::Text,
                  [](const fs::path& path, const std::string&) { return Json::Parse(ReadText(path)); });
}

std::shared_ptr<Texture2D> Resources::LoadTexture(std::string_view name) {
    auto& textures = State().loaded.textures;
    const std::size_t before = textures.values.size();
    std::shared_ptr<Texture2D> texture =
        Cached(textures, name, ResourceKind::Texture, &Texture2D::LoadPng).value_or(nullptr);
    if (textures.values.size() > before) TrimUnused();
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view name) {
    auto& sprites = State().loaded.sprites;
    if (auto it = sprites.find(name); it != sprites.end()) {
        if (auto asked = State().loaded.textures.asked.find(name); asked != State().loaded.textures.asked.end())
            asked->second = ++gRequests;
        return it->second;
    }
    std::shared_ptr<Texture2D> texture = LoadTexture(name);
    if (!texture) return nullptr;
    return sprites.emplace(std::string(name), std::make_shared<Sprite>(texture)).first->second;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view name) {
    auto& clips = State().loaded.clips;
    const std::size_t before = clips.values.size();
    std::shared_ptr<AudioClip> clip = Cached(clips, name, ResourceKind::Audio, &AudioClip::LoadWav).value_or(nullptr);
    if (clips.values.size() > before) TrimUnused();
    return clip;
}

std::vector<std::string> Resources::List(std::string_view folder, std::optional<ResourceKind> kind) {
    std::set<std::string> names;
    if (RefusedName(folder)) return {};
    for (const fs::path& root : State().roots) {
        fs::path dir = root / folder;
        std::error_code error;
        if (!fs::is_directory(dir, error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir, error)) {
            std::optional<ResourceKind> found = KindOf(entry.path());
            if (!entry.is_regular_file() || !found || (kind && *found != *kind)) continue;
            names.insert(entry.path().lexically_relative(root).replace_extension().generic_string());
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace engine
