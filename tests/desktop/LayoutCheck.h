#pragma once
// LayoutCheck: what is wrong with the layout on the screen right now, measured with the fonts
// the desktop host draws with: every text shown must fit its rectangle at its font size (no
// line wider than the rectangle, no more lines than its height holds), and no control may lie
// under the ad banner, drawn over it, nor over the letters of a text beside it. In a language other than
// English no text may show the English of a translation that reads differently in that language. Answers one
// line per fault.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UITree.h"
#include "hosts/desktop/FontBook.h"

namespace gunsim::test {

class LayoutCheck {
  public:
    // `language` is the code of the language shown ("EN", "PO", "HI", "SP").
    LayoutCheck(hosts::FontBook& fonts, const std::string& language) : _fonts(fonts) {
        std::ifstream file(std::filesystem::path(GUNSIM_SOURCE_ASSETS) / "Languages" / "EN.json");
        const nlohmann::json table = nlohmann::json::parse(file);
        if (language == "EN") return;
        for (const auto& [key, texts] : table.items()) {
            if (!texts.contains("EN") || !texts.contains(language)) continue;
            const std::string english = Plain(texts["EN"].get<std::string>());
            if (english != Plain(texts[language].get<std::string>())) _untranslated.insert(english);
        }
    }

    std::vector<std::string> Faults() {
        std::vector<std::string> faults;
        const engine::Rect banner = BannerRect();
        bool aboveBanner = false;
        for (engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder()) {
            if (canvas->gameObject()->name() == "LocalBanner") aboveBanner = true;
            engine::UITree::Walk(*canvas, [&](const engine::UIElement& element) {
                if (element.group.alpha <= 0.f) return;
                const engine::Rect visible = Visible(element);
                if (visible.width <= 0 || visible.height <= 0) return;
                for (auto& component : element.object->components()) {
                    if (!component->isActiveAndEnabled()) continue;
                    if (auto* text = dynamic_cast<engine::Text*>(component.get())) {
                        CheckText(*text, element, faults);
                    } else if (dynamic_cast<engine::Button*>(component.get()) && !aboveBanner &&
                               Overlap(visible, banner) && !FillsTheScreen(visible)) {
                        faults.push_back("control " + PathOf(element.object) + " lies under the banner");
                    }
                }
            });
        }
        return faults;
    }

  private:
    static engine::Rect Visible(const engine::UIElement& element) {
        return element.clipped ? Intersection(element.screenRect, element.clip) : element.screenRect;
    }

    static engine::Rect Intersection(engine::Rect a, engine::Rect b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }

    static bool Overlap(engine::Rect a, engine::Rect b) {
        engine::Rect both = Intersection(a, b);
        return both.width > 0.5f && both.height > 0.5f;
    }

    // A backdrop that takes a tap anywhere (around a pop-up) stays usable with the banner over it.
    static bool FillsTheScreen(engine::Rect rect) {
        return rect.x <= 0 && rect.y <= 0 && rect.xMax() >= static_cast<float>(engine::Screen::width()) &&
               rect.yMax() >= static_cast<float>(engine::Screen::height());
    }

    // The banner's place when it is shown; an empty rectangle when it is not.
    static engine::Rect BannerRect() {
        engine::GameObject* banner = engine::GameObject::Find("Banner");
        if (!banner || !banner->parent() || banner->parent()->name() != "LocalBanner") return {};
        return engine::Layout::ScreenRect(*banner->transform());
    }

    static std::string PathOf(const engine::GameObject* object) {
        std::string path = object->name();
        for (const engine::Transform* at = object->transform()->parent(); at; at = at->parent())
            path = at->gameObject()->name() + "/" + path;
        return path;
    }

    // Upper case, without the punctuation at either end.
    static std::string Plain(std::string text) {
        for (auto& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        auto punctuation = [](unsigned char c) { return std::ispunct(c) || std::isspace(c); };
        while (!text.empty() && punctuation(static_cast<unsigned char>(text.back())))
            text.pop_back();
        std::size_t from = 0;
        while (from < text.size() && punctuation(static_cast<unsigned char>(text[from])))
            ++from;
        return text.substr(from);
    }

    void CheckText(const engine::Text& text, const engine::UIElement& element,
                   std::vector<std::string>& faults) {
        const auto runs = text.runs();
        bool blank = true;
        for (const auto& run : runs)
            blank = blank && run.text.find_first_not_of(" \n") == std::string::npos;
        if (blank) return;
        if (_untranslated.count(Plain(text.text)))
            faults.push_back("text " + PathOf(element.object) + " \"" + text.text + "\" is not translated");
        // As the desktop renderer draws it.
        const int pixelSize =
            std::max(6, static_cast<int>(std::lround(text.fontSize * element.placement.scale.y)));
        const engine::Rect box = element.screenRect;
        const auto lines =
            engine::TextLayout::Lay(runs, text.overflow, box.width, box.height, pixelSize,
                                    [&](const std::string& word) { return _fonts.Width(word, pixelSize); });
        float widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, line.width);
        const float tall = engine::TextLayout::HeightOf(lines.size(), pixelSize);
        CheckUncovered(element, Ink(text.alignment, box, widest, tall), faults);
        if (widest <= box.width + 0.5f && tall <= box.height + 0.5f) return;
        faults.push_back("text " + PathOf(element.object) + " \"" + text.text + "\" at " +
                         std::to_string(pixelSize) + " px takes " + std::to_string(lines.size()) +
                         " lines, " + std::to_string(static_cast<int>(std::ceil(widest))) + " x " +
                         std::to_string(static_cast<int>(std::ceil(tall))) + ", in a box of " +
                         std::to_string(static_cast<int>(box.width)) + " x " +
                         std::to_string(static_cast<int>(box.height)));
    }

    // Where the letters are: the lines' extent placed in the box as the renderer aligns them.
    static engine::Rect Ink(engine::TextAnchor alignment, engine::Rect box, float width, float height) {
        const int anchor = static_cast<int>(alignment);
        const int column = anchor % 3, row = anchor / 3;
        const float x = column == 0   ? box.x
                        : column == 1 ? box.x + (box.width - width) / 2
                                      : box.xMax() - width;
        const float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - height) / 2 : box.yMax() - height;
        return {x, y, width, height};
    }

    // A control beside the text (a later child of the same parent) must not lie over its letters.
    static void CheckUncovered(const engine::UIElement& element, engine::Rect ink,
                               std::vector<std::string>& faults) {
        const engine::Transform* parent = element.object->transform()->parent();
        if (!parent) return;
        bool after = false;  // only what is drawn after the text covers it
        for (const auto& sibling : parent->gameObject()->children()) {
            if (sibling.get() == element.object) after = true;
            if (!after || sibling.get() == element.object || !sibling->activeInHierarchy()) continue;
            auto* button = sibling->GetComponent<engine::Button>();
            if (!button || !button->isActiveAndEnabled()) continue;
            if (Overlap(ink, engine::Layout::ScreenRect(*sibling->transform()))) {
                faults.push_back("text " + PathOf(element.object) + " lies under the control " +
                                 sibling->name());
            }
        }
    }

    hosts::FontBook& _fonts;
    // The English texts of the translations that read differently in the language shown.
    std::set<std::string> _untranslated;
};

}  // namespace gunsim::test
