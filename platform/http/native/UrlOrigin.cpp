/*
 * Reduces an address to one normalised string through libcurl's URL parser, so that two origins
 * can be compared with ==.
 */
#include "platform/http/UrlOrigin.h"

#include <cctype>
#include <initializer_list>
#include <memory>

#include "platform/http/native/CurlLibrary.h"

namespace platform {

std::optional<std::string> UrlOrigin::Of(const std::string& address) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return std::nullopt;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl->url(), curl->url_cleanup);
    if (!url || curl->url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return std::nullopt;
    std::string origin;
    for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* text = nullptr;
        // The flag supplies the scheme's port when the address has none: https on host "Shop"
        // gives "https shop 443 ", with a closing space.
        if (curl->url_get(url.get(), part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) return std::nullopt;
        for (const char* c = text; *c; ++c)
            origin += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        origin += ' ';
        // libcurl allocated the text, so libcurl must free it.
        curl->free(text);
    }
    return origin;
}

}  // namespace platform
