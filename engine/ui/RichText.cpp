/*
 * Turns colour markup into pieces of plain text with a colour each. Walk does the scanning for
 * both public methods and keeps a stack of open colours; Parse collects its pieces into runs,
 * while Strip joins them and ignores the colours. A tag counts only if ReadColor can read its
 * value; otherwise its characters pass through as text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

constexpr NamedColor kNames[] = {
    {"red", 0xff0000},    {"yellow", 0xffff00},  {"green", 0x008000}, {"lime", 0x00ff00},
    {"blue", 0x0000ff},   {"white", 0xffffff},   {"black", 0x000000}, {"cyan", 0x00ffff},
    {"aqua", 0x00ffff},   {"magenta", 0xff00ff}, {"grey", 0x808080},  {"gray", 0x808080},
    {"orange", 0xffa500}, {"purple", 0x800080},  {"brown", 0xa52a2a}, {"navy", 0x000080},
    {"olive", 0x808000},  {"silver", 0xc0c0c0},  {"teal", 0x008080},  {"maroon", 0x800000},
};

// Builds the number digit by digit, so "ff" gives 15 * 16 + 15 = 255. One bad digit rejects the
// whole string. Callers pass two or six digits, which cannot overflow the result.
std::optional<unsigned> Hex(std::string_view digits) {
    unsigned value = 0;
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value =
            value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    return value;
}

Color FromRgb(unsigned rgb, unsigned alpha) {
    return Color::FromBytes(static_cast<int>(rgb >> 16 & 0xff), static_cast<int>(rgb >> 8 & 0xff),
                            static_cast<int>(rgb & 0xff), static_cast<int>(alpha));
}

std::optional<Color> ReadColor(std::string_view value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        auto digits = value.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        auto rgb = Hex(digits.substr(0, 6));
        // Six digits mean an opaque colour, so alpha falls back to 255; eight carry alpha in the
        // last two.
        auto alpha = digits.size() == 8 ? Hex(digits.substr(6)) : std::optional<unsigned>(255);
        if (!rgb || !alpha) return std::nullopt;
        return FromRgb(*rgb, *alpha);
    }
    // Names match in any letter case because the table is all lower case; hex digits need no such
    // step, as Hex accepts both cases.
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& named : kNames) {
        if (named.name == lower) return FromRgb(named.rgb, 255);
    }
    return std::nullopt;
}

// Walks the markup, handing each piece of plain text to `emit` with the colour in force.
template <class Emit>
void Walk(std::string_view text, Color base, Emit emit) {
    // The innermost open colour is last; an empty stack means the base colour.
    std::vector<Color> open;
    size_t i = 0;
    std::string pending;
    auto colour = [&] { return open.empty() ? base : open.back(); };
    auto flush = [&] {
        if (!pending.empty()) emit(pending, colour());
        pending.clear();
    };
    while (i < text.size()) {
        auto rest = text.substr(i);
        if (rest.starts_with(kOpen)) {
            size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                if (auto read = ReadColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    // The text gathered so far belongs to the colour in force before this tag, so
                    // it must go out before the stack changes. The closing tag below follows the
                    // same order.
                    flush();
                    open.push_back(*read);
                    i += end + 1;
                    continue;
                }
            }
        } else if (rest.starts_with(kClose) && !open.empty()) {
            flush();
            open.pop_back();
            i += kClose.size();
            continue;
        }
        // Reached by ordinary characters and by tags that were not understood. Only one character
        // is taken, so the scan resumes right behind a rejected "<" and can still find a valid tag
        // further on.
        pending += text[i++];
    }
    flush();
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    Walk(text, base, [&](const std::string& piece, Color color) {
        // Neighbouring pieces of equal colour become one run: two red tags around "a" and "b" with
        // nothing between them give a single run "ab". Empty text gives no runs at all.
        if (!runs.empty() && runs.back().color == color) {
            runs.back().text += piece;
        } else {
            runs.push_back({piece, color});
        }
    });
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    Walk(text, Color::white(), [&](const std::string& piece, Color) { plain += piece; });
    return plain;
}

}  // namespace engine
