#include "platform/storage/web/WebStorage.h"

#include <emscripten.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/prefs/SaveStatus.h"

// Compares the timestamps MEMFS keeps (milliseconds; stat() only gives seconds) with those of
// the last copy, and starts FS.syncfs when they differ and no copy is under way. The log alone
// changes with nearly every frame, so a change to it alone waits until 5 s after the last copy;
// after a failed copy the next one waits 5 s too.
// Answers how the copies that ended since the last call went: 0 none ended, 1 the last one
// succeeded, 2 it failed, with its reason in `reason` (`size` bytes).
// clang-format off
EM_JS(int, gunsim_storage_persist, (const char* dir, char* reason, int size), {
    var path = UTF8ToString(dir);
    var state = Module.gunsimStorage ||
                (Module.gunsimStorage = {copied : {}, busy : false, ended : 0, failure : "", startedAt : 0, retryAt : 0});
    var ended = state.ended;
    state.ended = 0;
    if (ended == 2) stringToUTF8(state.failure, reason, size);
    if (state.busy || Date.now() < state.retryAt) return ended;
    var now = {};
    var urgent = false;
    var changed = false;
    try {
        FS.readdir(path).forEach(function(name) {
            if (name == "." || name == "..") return;
            var node = FS.lookupPath(path + "/" + name).node;
            now[name] = node.timestamp;
            if (state.copied[name] != node.timestamp) {
                changed = true;
                if (name != "log.txt") urgent = true;
            }
        });
    } catch (error) {
        return ended;  // no data directory yet: nothing to keep
    }
    Object.keys(state.copied).forEach(function(name) {
        if (!(name in now)) urgent = changed = true;
    });
    if (urgent || (changed && Date.now() - state.startedAt >= 5000)) {
        state.busy = true;
        state.startedAt = Date.now();
        var prefs = path + "/prefs.json";
        Module.gunsimStoredFile(path, prefs, function(stored) {
            // Another copy of the app wrote the settings since this one read or wrote them: they
            // are handed to the app to merge (ended 3) instead of being written over.
            if (stored && state.base !== undefined && (!state.base || stored.timestamp != state.base.timestamp)) {
                FS.writeFile("/tmp/gunsim-prefs-base.json", state.base ? state.base.text : "");
                FS.writeFile("/tmp/gunsim-prefs-stored.json", stored.text);
                state.base = stored;
                state.busy = false;
                state.ended = 3;
                return;
            }
            var written = Module.gunsimLocalFile(prefs);
            FS.syncfs(
                false, function(error) {
                    state.busy = false;
                    if (error) {
                        state.ended = 2;
                        state.retryAt = Date.now() + 5000;
                        state.failure = String(error && error.name ? error.name + ": " + error.message : error);
                    } else {
                        state.ended = 1;
                        state.copied = now;
                        if (written) state.base = written;
                    }
                });
        });
    }
    return ended;
});

// Reads what the browser's storage holds of the settings file as this copy starts, the base
// that later copies are compared with. Until it is read, no copy starts.
EM_JS(void, gunsim_storage_watch, (const char* dir), {
    var path = UTF8ToString(dir);
    var state = Module.gunsimStorage ||
                (Module.gunsimStorage = {copied : {}, busy : false, ended : 0, failure : "", startedAt : 0, retryAt : 0});
    // The file as IDBFS keeps it in the database named after the mount point: {timestamp, text},
    // or null when there is none or it cannot be read.
    Module.gunsimStoredFile = function(mount, file, done) {
        var open;
        try {
            open = indexedDB.open(mount);
        } catch (error) {
            return done(null);
        }
        open.onerror = function() { done(null); };
        open.onsuccess = function() {
            var db = open.result;
            try {
                var get = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").get(file);
                get.onsuccess = function() {
                    db.close();
                    var entry = get.result;
                    done(entry && entry.contents ? {timestamp : entry.timestamp.getTime(), text : new TextDecoder().decode(entry.contents)} : null);
                };
                get.onerror = function() {
                    db.close();
                    done(null);
                };
            } catch (error) {
                db.close();
                done(null);
            }
        };
    };
    // The file in memory as a copy to the storage would keep it, or null.
    Module.gunsimLocalFile = function(file) {
        try {
            return {timestamp : FS.stat(file).mtime.getTime(), text : FS.readFile(file, {encoding : "utf8"})};
        } catch (error) {
            return null;
        }
    };
    state.busy = true;
    Module.gunsimStoredFile(path, path + "/prefs.json", function(stored) {
        state.base = stored;
        state.busy = false;
    });
});
// clang-format on

// clang-format off
EM_JS(void, gunsim_storage_offer_downloads, (const char* dir), {
    var path = UTF8ToString(dir);
    Module.gunsimDataFiles = function() {
        return FS.readdir(path).filter(function(name) {
            return name != "." && name != ".." && FS.isFile(FS.stat(path + "/" + name).mode);
        });
    };
    Module.gunsimDownloadDataFile = function(name) {
        var bytes = FS.readFile(path + "/" + name);
        var link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], {
            type:
                "application/octet-stream"
        }));
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(
            function() { URL.revokeObjectURL(link.href); }, 1000);
    };
});
// clang-format on

namespace platform {
namespace {
// Set by a failed copy, cleared by a successful one: one error line per run of failures.
bool failing = false;
WebStorage::Merge merge;
constexpr std::string_view kStatusSource = "browser storage";

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The older halves of the logs give way first, as on a full disk: the next copy is smaller.
void DropOlderLogs(const std::filesystem::path& dataDir) {
    for (const char* name : {"log.txt.1", "analytics.jsonl.1", "attribution.jsonl.1"}) {
        std::error_code ignored;
        if (std::filesystem::remove(dataDir / name, ignored))
            engine::Log::Warning(std::string("WebStorage: removed ") + name + " to make room");
    }
}
}  // namespace

void WebStorage::Watch(const std::filesystem::path& dataDir, Merge onNewerStored) {
    merge = std::move(onNewerStored);
    gunsim_storage_watch(dataDir.c_str());
}

void WebStorage::PersistChanges(const std::filesystem::path& dataDir) {
    char reason[256] = {};
    switch (gunsim_storage_persist(dataDir.c_str(), reason, sizeof reason)) {
        case 1:
            if (failing)
                engine::Log::Info("WebStorage: the data files are kept in the browser's storage again");
            failing = false;
            engine::SaveStatus::Report(kStatusSource, engine::SaveStatus::Problem::None);
            break;
        case 2: {
            if (!failing) {
                engine::Log::Error(
                    std::string("WebStorage: the data files could not be kept in the browser's storage: ") +
                    reason + "; tried again every 5 s");
            }
            failing = true;
            // A refused quota tells the person the storage is full; any other refusal that it cannot be
            // written.
            const bool quota = std::string_view(reason).find("Quota") != std::string_view::npos;
            engine::SaveStatus::Report(kStatusSource, quota ? engine::SaveStatus::Problem::Full
                                                            : engine::SaveStatus::Problem::Unwritable);
            DropOlderLogs(dataDir);
            break;
        }
        case 3:
            engine::Log::Warning("WebStorage: another copy of the app changed the settings since this one read "
                                 "them; both copies' changes are kept");
            if (merge) merge(ReadAll("/tmp/gunsim-prefs-base.json"), ReadAll("/tmp/gunsim-prefs-stored.json"));
            break;
        default:
            break;
    }
}

void WebStorage::OfferDownloads(const std::filesystem::path& dataDir) {
    gunsim_storage_offer_downloads(dataDir.c_str());
}

}  // namespace platform
