/*
 * Opens libcurl at run time and fills a table of its functions. Get() and Error() both go through
 * Library(), whose one Loaded object does all the work in its constructor, so whichever is called
 * first triggers the loading. The outcome is kept for the rest of the run: a failed load is not
 * tried again.
 */
#include "platform/http/native/CurlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace platform {
namespace {

// The library by its soname (the ABI the headers describe), as the linker would have named it.
constexpr const char* kSoname = "libcurl.so.4";

// `ready` turns true only after the library is open, every function is found and the global set-up
// has succeeded; otherwise `error` says which step failed.
struct Loaded {
    void* handle = nullptr;
    CurlLibrary functions;
    bool ready = false;
    std::string error;

    Loaded() {
        // RTLD_NOW resolves the library's undefined symbols here, so a missing one fails the load
        // rather than a later call.
        handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = std::string("libcurl cannot be opened: ") + dlerror();
            return;
        }
        auto find = [this](auto& function, const char* name) {
            // The pointer takes the type of the field passed in, so the compiler cannot tell when
            // field and name do not match. Only the first missing name is kept as the error.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            if (!function && error.empty()) error = std::string("libcurl has no ") + name;
        };
        CurlLibrary& f = functions;
        find(f.global_init, "curl_global_init");
        find(f.global_cleanup, "curl_global_cleanup");
        find(f.version_info, "curl_version_info");
        find(f.easy_init, "curl_easy_init");
        find(f.easy_setopt, "curl_easy_setopt");
        find(f.easy_perform, "curl_easy_perform");
        find(f.easy_getinfo, "curl_easy_getinfo");
        find(f.easy_strerror, "curl_easy_strerror");
        find(f.easy_cleanup, "curl_easy_cleanup");
        find(f.multi_init, "curl_multi_init");
        find(f.multi_add_handle, "curl_multi_add_handle");
        find(f.multi_remove_handle, "curl_multi_remove_handle");
        find(f.multi_perform, "curl_multi_perform");
        find(f.multi_info_read, "curl_multi_info_read");
        find(f.multi_cleanup, "curl_multi_cleanup");
        find(f.slist_append, "curl_slist_append");
        find(f.slist_free_all, "curl_slist_free_all");
        find(f.url, "curl_url");
        find(f.url_set, "curl_url_set");
        find(f.url_get, "curl_url_get");
        find(f.url_cleanup, "curl_url_cleanup");
        find(f.free, "curl_free");
        // Must come before global_init, which may itself be null. It also lets callers use any
        // field without a check once Get() has answered non-null.
        if (!error.empty()) return;
        if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "libcurl cannot be set up";
            return;
        }
        ready = true;
    }
    ~Loaded() {
        // Balances only a global_init that succeeded.
        if (ready) functions.global_cleanup();
        // The library stays mapped: its threads and handlers may outlive this object at exit.
    }
};

const Loaded& Library() {
    // Set up once, by whichever thread comes first (libcurl's global set-up is not thread-safe).
    static const Loaded loaded;
    return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    const Loaded& loaded = Library();
    return loaded.ready ? &loaded.functions : nullptr;
}

std::string CurlLibrary::Error() {
    return Library().error;
}

}  // namespace platform
