#pragma once
// WebStorage: the data directory (prefs.json, analytics.jsonl, attribution.jsonl, log.txt) kept
// in the browser's persistent storage. The page mounts IndexedDB (Emscripten's IDBFS) on the
// data directory and reads back what an earlier visit kept before the app starts; the app then
// writes its files in memory as on the desktop (prefs.json by temporary file and rename), and
// PersistChanges copies them to IndexedDB. IDBFS stores each file as one record, so a copy
// that fails (storage full) leaves the previous copy of every file whole.
//
// A copy never writes older settings over newer ones: before each, the stored prefs.json is
// compared with the one this copy of the app last read or wrote, and when another copy (a
// second tab) wrote it since, the two are handed to the app to merge and the copy waits for
// the merged file.
//
// Web build only; main thread only.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

class WebStorage {
  public:
    // Starts a copy of the data directory to IndexedDB when one of its files changed since the
    // last copy began, unless a copy is still under way (the change is copied when it ends).
    // Cheap when nothing changed: the host calls it after every frame and when the page is hidden.
    // A change to log.txt alone waits until 5 s after the last copy, and so does any after a failed one.
    // The first copy that fails logs one error line; the next failures stay quiet until a copy succeeds.
    // While copies fail the failure is reported to SaveStatus (a refused quota as Full), so the
    // person is told, and the older halves of the logs are removed to make the next copy smaller;
    // the change is copied again 5 s later, and the report ends with the first copy that succeeds.
    static void PersistChanges(const std::filesystem::path& dataDir);

    // Called with the text of prefs.json as this copy last read or wrote it and as the other
    // copy stored it; merges them into the settings store, whose next copy is then written.
    using Merge = std::function<void(const std::string& base, const std::string& stored)>;
    // Starts reading the stored settings file this copy's copies are compared with (before the
    // app's first frame).
    static void Watch(const std::filesystem::path& dataDir, Merge onNewerStored);

    // Installs Module.gunsimDataFiles() (the names of the data directory's files) and
    // Module.gunsimDownloadDataFile(name) (offers that file as a download) for the page.
    static void OfferDownloads(const std::filesystem::path& dataDir);
};

}  // namespace platform
