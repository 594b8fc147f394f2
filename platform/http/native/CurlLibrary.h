#pragma once
// CurlLibrary: libcurl, opened the first time something speaks HTTP rather than with the program,
// so that a session that never does (most of them: the remote configuration is a file unless an
// address is set) does not map it and the two dozen libraries it brings (4 MiB resident).
//
//     const CurlLibrary* curl = CurlLibrary::Get();
//     if (!curl) ...  // CurlLibrary::Error() says why
//     CURL* easy = curl->easy_init();
#include <curl/curl.h>

#include <string>

namespace platform {

struct CurlLibrary {
    // libcurl opened and set up (curl_global_init) once, by the first caller, or nullptr when it
    // cannot be; cleaned up when the program ends.
    static const CurlLibrary* Get();
    // Why Get() answers nullptr.
    static std::string Error();

    // The functions used here, named as libcurl's without "curl_".
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_version_info) version_info = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
};

}  // namespace platform
