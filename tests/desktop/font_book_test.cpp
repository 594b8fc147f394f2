// The desktop's texts as measured and drawn by the FontBook: for every text of the app in each
// of its languages, and for every word of them (the layout measures words), the measured width
// is the width drawn, and the drawing is SDL_ttf's (shaped by HarfBuzz, blended) pixel for
// pixel, at the sizes the layout asks for at 1x and 2x. A change of the placement, the shaping
// or the glyphs' bounds shows here as a width or a pixel that differs.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/desktop/FontBook.h"

namespace {

constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDevanagariFont = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";

bool HasDevanagari(const std::string& text) {
    return text.find("\xE0\xA4") != std::string::npos || text.find("\xE0\xA5") != std::string::npos;
}

// Every text of the translation table in `language`, each whole line and each word, and a few
// that kerning and shortening make hard.
std::vector<std::string> TextsOf(const std::string& language) {
    std::ifstream file(std::filesystem::path(GUNSIM_SOURCE_ASSETS) / "Languages" / "EN.json");
    const nlohmann::json table = nlohmann::json::parse(file);
    std::set<std::string> texts{"AV", "To", "WAVE", "Ty.", "LTA", "x2", "100%", "a\xE2\x80\xA6", " "};
    for (const auto& [key, entry] : table.items()) {
        if (!entry.contains(language)) continue;
        std::istringstream lines(entry[language].get<std::string>());
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) texts.insert(line);
            std::istringstream words(line);
            for (std::string word; words >> word;) {
                texts.insert(word);
                texts.insert(word + "\xE2\x80\xA6");
            }
        }
    }
    return {texts.begin(), texts.end()};
}

class FontBookTest : public ::testing::TestWithParam<std::string> {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(FontBookTest, MeasuresEveryTextAsWideAsItIsDrawnAndDrawsItAsSdlTtfDoes) {
    hosts::FontBook fonts;
    const std::vector<std::string> texts = TextsOf(GetParam());
    ASSERT_GT(texts.size(), 50u);
    const SDL_Color colour{250, 210, 40, 255};
    for (int pixelSize : {22, 37, 56, 96}) {
        TTF_Font* latin = TTF_OpenFont(kLatinFont, pixelSize);
        TTF_Font* devanagari = TTF_OpenFont(kDevanagariFont, pixelSize);
        ASSERT_TRUE(latin && devanagari) << TTF_GetError();
        TTF_SetFontScriptName(devanagari, "Deva");
        int differing = 0;
        for (const std::string& text : texts) {
            SCOPED_TRACE("\"" + text + "\" at " + std::to_string(pixelSize) + " px");
            TTF_Font* reference = HasDevanagari(text) ? devanagari : latin;
            int expectedWidth = 0, expectedHeight = 0;
            ASSERT_EQ(TTF_SizeUTF8(reference, text.c_str(), &expectedWidth, &expectedHeight), 0);
            EXPECT_EQ(fonts.Width(text, pixelSize), static_cast<float>(expectedWidth));
            SDL_Surface* drawn = fonts.For(text, pixelSize)->Render(text, colour);
            SDL_Surface* expected = TTF_RenderUTF8_Blended(reference, text.c_str(), colour);
            ASSERT_TRUE(drawn && expected);
            ASSERT_EQ(drawn->w, static_cast<int>(fonts.Width(text, pixelSize))) << "measured as drawn";
            ASSERT_EQ(drawn->w, expected->w);
            ASSERT_EQ(drawn->h, expected->h);
            ASSERT_EQ(drawn->format->format, expected->format->format);
            bool same = true;
            for (int row = 0; row < drawn->h && same; ++row) {
                same = std::memcmp(static_cast<const char*>(drawn->pixels) + row * drawn->pitch,
                                   static_cast<const char*>(expected->pixels) + row * expected->pitch,
                                   static_cast<std::size_t>(drawn->w) * 4) == 0;
            }
            if (!same && ++differing <= 5) ADD_FAILURE() << "pixels differ from SDL_ttf's";
            SDL_FreeSurface(drawn);
            SDL_FreeSurface(expected);
        }
        EXPECT_EQ(differing, 0) << "texts drawn otherwise than SDL_ttf draws them at " << pixelSize << " px";
        TTF_CloseFont(latin);
        TTF_CloseFont(devanagari);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FontBookTest, ::testing::Values("EN", "SP", "PO", "HI"));

TEST(FontBookFonts, OpenedAheadAndWarmedFontsMeasureAsFontsOpenedOnDemand) {
    // The book's thread opens and loads glyphs while the frame measures: the figures must not
    // depend on who loaded a glyph first.
    hosts::FontBook ahead;
    const std::string hindi = "\xE0\xA4\xB8\xE0\xA5\x87\xE0\xA4\x9F\xE0\xA4\xBF\xE0\xA4\x82\xE0\xA4\x97\xE0\xA5\x8D\xE0\xA4\xB8";
    const std::string latin = "SETTINGS";
    ahead.OpenAhead({{&hindi, 41}, {&latin, 41}, {&latin, 63}});
    const float whileWarming = ahead.Width(hindi, 41);
    ahead.Settle();
    EXPECT_TRUE(ahead.IsOpen(hindi, 63)) << "Devanagari opened at every Latin size once asked for";
    hosts::FontBook onDemand;
    EXPECT_EQ(whileWarming, onDemand.Width(hindi, 41));
    EXPECT_EQ(ahead.Width(hindi, 63), onDemand.Width(hindi, 63));
    EXPECT_EQ(ahead.Width(latin, 63), onDemand.Width(latin, 63));
    EXPECT_GT(onDemand.Width(hindi, 63), onDemand.Width(hindi, 41));
}

}  // namespace
