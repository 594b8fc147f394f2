/*
 * Decides whether a link may be opened, by its scheme, its slashes and its characters.
 */
#include "engine/app/ApplicationServices.h"

#include <algorithm>
#include <array>

#include "engine/core/AsciiCase.h"

namespace engine {

bool ApplicationServices::IsOpenableUrl(std::string_view url) {
    static constexpr std::array<std::string_view, 3> kSchemes{"http", "https", "market"};
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, colon);
    if (std::none_of(kSchemes.begin(), kSchemes.end(),
                     [&](std::string_view s) { return EqualsIgnoringCase(scheme, s); })) {
        return false;
    }
    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//") || rest.size() == 2) return false;
    // Bytes of 0x80 and above fail whether char is signed (negative) or unsigned.
    return std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

}  // namespace engine
