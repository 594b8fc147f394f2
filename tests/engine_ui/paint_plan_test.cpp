// The paint plan: a host that paints only what the plan names shows, frame after frame, the
// picture of the whole list; still frames paint nothing; what changes every frame stays out of
// the layer; pictures live while the screen shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/render/PaintPlan.h"
#include "engine/resources/Texture2D.h"

using namespace engine;

namespace {

constexpr int kW = 64, kH = 48;

// A plain rectangle of one colour (no picture), blended source-over.
DrawCommand Plain(Rect rect, Color color) {
    PictureCommand command;
    command.rect = rect;
    command.tint = color;
    return command;
}

DrawList ListOf(std::vector<DrawCommand> commands) {
    DrawList list;
    list.width = kW;
    list.height = kH;
    list.background = {0, 0, 0, 1};
    list.commands = std::move(commands);
    return list;
}

// Pixels as a host without a plan would paint them, in floats: whole pixels whose centre is
// inside a rectangle (and its clip) are covered.
struct Canvas {
    std::vector<Color> pixels = std::vector<Color>(kW * kH, Color{0, 0, 0, 1});

    void Fill(const PaintRegion& region, Color c) {
        for (int y = std::max(0, region.y); y < std::min(kH, region.y + region.height); ++y)
            for (int x = std::max(0, region.x); x < std::min(kW, region.x + region.width); ++x)
                pixels[static_cast<std::size_t>(y * kW + x)] = c;
    }
    void Paint(const PictureCommand& command, const PaintRegion& region) {
        const Rect r = command.rect;
        const Color t = command.tint;
        for (int y = std::max(0, region.y); y < std::min(kH, region.y + region.height); ++y) {
            for (int x = std::max(0, region.x); x < std::min(kW, region.x + region.width); ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                if (cx < r.x || cx >= r.xMax() || cy < r.y || cy >= r.yMax()) continue;
                if (command.clip.active && (cx < command.clip.rect.x || cx >= command.clip.rect.xMax() ||
                                            cy < command.clip.rect.y || cy >= command.clip.rect.yMax()))
                    continue;
                Color& p = pixels[static_cast<std::size_t>(y * kW + x)];
                p = {p.r + (t.r - p.r) * t.a, p.g + (t.g - p.g) * t.a, p.b + (t.b - p.b) * t.a, 1};
            }
        }
    }
    void CopyFrom(const Canvas& other, const PaintRegion& region) {
        for (int y = std::max(0, region.y); y < std::min(kH, region.y + region.height); ++y)
            for (int x = std::max(0, region.x); x < std::min(kW, region.x + region.width); ++x)
                pixels[static_cast<std::size_t>(y * kW + x)] = other.pixels[static_cast<std::size_t>(y * kW + x)];
    }
};

Canvas Whole(const DrawList& list) {
    Canvas canvas;
    for (const DrawCommand& command : list.commands)
        canvas.Paint(std::get<PictureCommand>(command), {0, 0, kW, kH});
    return canvas;
}

// A host that carries plans out: a layer and a screen that keep their pixels. The commands
// `missing` names it cannot paint yet, and leaves out. With `moves`, it moves pixels as told,
// knowing which of them a rectangle paints opaque.
struct PlanHost {
    PaintPlanner planner;
    Canvas screen, layer;
    std::function<bool(std::size_t)> missing;
    bool moves = false;

    // The pixels whose centre an opaque rectangle covers, inside its clip.
    static bool Opaque(const PictureCommand& command, std::vector<PaintRegion>& parts) {
        if (command.tint.a < 1) return true;
        auto covered = [](Rect r) {
            const int x = static_cast<int>(std::ceil(r.x - 0.5f)), y = static_cast<int>(std::ceil(r.y - 0.5f));
            return PaintRegion{x, y, static_cast<int>(std::ceil(r.xMax() - 0.5f)) - x,
                               static_cast<int>(std::ceil(r.yMax() - 0.5f)) - y};
        };
        PaintRegion r = covered(command.rect);
        if (command.clip.active) {
            const PaintRegion clip = covered(command.clip.rect);
            const int x = std::max(r.x, clip.x), y = std::max(r.y, clip.y);
            r = {x, y, std::min(r.x + r.width, clip.x + clip.width) - x, std::min(r.y + r.height, clip.y + clip.height) - y};
        }
        if (r.width > 0 && r.height > 0) parts.push_back(r);
        return true;
    }

    const PaintPlan& Paint(const DrawList& list) {
        const PaintPlan& plan = moves ? planner.Plan(list, {}, Opaque) : planner.Plan(list);
        auto paint = [&](Canvas& canvas, std::size_t i, const PaintRegion& region) {
            if (missing && missing(i))
                planner.Unpainted(i);
            else
                canvas.Paint(std::get<PictureCommand>(list.commands[i]), region);
        };
        for (const PaintPass& pass : plan.layerPasses) {
            layer.Fill(pass.region, list.background);
            for (std::size_t i : pass.commands)
                paint(layer, i, pass.region);
        }
        if (plan.shift) {
            const PaintShift& shift = *plan.shift;
            const Canvas was = screen;
            const PaintRegion& r = shift.region;
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) {
                    const int fromX = x - shift.dx, fromY = y - shift.dy;
                    if (fromX >= r.x && fromX < r.x + r.width && fromY >= r.y && fromY < r.y + r.height)
                        screen.pixels[static_cast<std::size_t>(y * kW + x)] = was.pixels[static_cast<std::size_t>(fromY * kW + fromX)];
                }
            }
        }
        for (const PaintPass& pass : plan.screenPasses) {
            if (plan.layerCommands.empty())
                screen.Fill(pass.region, list.background);
            else
                screen.CopyFrom(layer, pass.region);
            for (std::size_t i : pass.commands)
                paint(screen, i, pass.region);
        }
        for (const PaintRegion& region : plan.layerCopies)
            layer.CopyFrom(screen, region);
        return plan;
    }
};

void ExpectShows(const Canvas& shown, const Canvas& expected, const std::string& what) {
    for (std::size_t p = 0; p < expected.pixels.size(); ++p) {
        const Color a = shown.pixels[p], b = expected.pixels[p];
        ASSERT_TRUE(std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f)
            << what << ", pixel " << p % kW << "," << p / kW;
    }
}

long long Area(const std::vector<PaintPass>& passes) {
    long long area = 0;
    for (const PaintPass& pass : passes)
        area += static_cast<long long>(pass.region.width) * pass.region.height;
    return area;
}

TEST(PaintPlanTest, PaintingOnlyWhatThePlanNamesShowsTheWholeListEveryFrame) {
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto some = [&] {
        const float x = uniform(-10, kW), y = uniform(-10, kH);
        PictureCommand command = std::get<PictureCommand>(
            Plain({x, y, uniform(4, 50), uniform(4, 40)}, {uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.2f, 1)}));
        if (uniform(0, 1) < 0.3f) command.clip = {true, {uniform(0, 30), uniform(0, 20), uniform(5, 40), uniform(5, 30)}};
        return DrawCommand(command);
    };
    std::vector<DrawCommand> commands;
    for (int i = 0; i < 10; ++i)
        commands.push_back(some());
    // A full-screen veil that comes and goes and changes its alpha, as a shot's flash does.
    const DrawCommand veil = Plain({0, 0, kW, kH}, {1, 1, 0.8f, 0.4f});
    PlanHost host;
    for (int frame = 0; frame < 400; ++frame) {
        const float what = uniform(0, 1);
        if (what < 0.25f) {
            // Still.
        } else if (what < 0.55f) {
            // Mostly low in the list, under what stays.
            const std::size_t low = std::min<std::size_t>(3, commands.size() - 1);
            auto& moved = std::get<PictureCommand>(commands[std::uniform_int_distribution<std::size_t>(0, low)(random)]);
            moved.rect.x += uniform(-4, 4);
            moved.rect.y += uniform(-4, 4);
        } else if (what < 0.7f && commands.size() < 16) {
            commands.insert(commands.begin() + std::uniform_int_distribution<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(commands.size()))(random), some());
        } else if (what < 0.85f && commands.size() > 3) {
            commands.erase(commands.begin() + std::uniform_int_distribution<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(commands.size()) - 1)(random));
        } else if (!commands.empty() && commands.back() == veil) {
            commands.pop_back();
        } else {
            commands.push_back(veil);
        }
        const DrawList list = ListOf(commands);
        host.Paint(list);
        const Canvas expected = Whole(list);
        for (std::size_t p = 0; p < expected.pixels.size(); ++p) {
            const Color a = host.screen.pixels[p], b = expected.pixels[p];
            ASSERT_NEAR(a.r, b.r, 1e-4f) << "frame " << frame << " pixel " << p % kW << "," << p / kW;
            ASSERT_NEAR(a.g, b.g, 1e-4f) << "frame " << frame << " pixel " << p % kW << "," << p / kW;
            ASSERT_NEAR(a.b, b.b, 1e-4f) << "frame " << frame << " pixel " << p % kW << "," << p / kW;
        }
    }
}

TEST(PaintPlanTest, AStillFramePaintsNothingAndASmallChangeOnlyItsOwnPixels) {
    std::vector<DrawCommand> commands = {Plain({0, 0, kW, kH}, {0.2f, 0.2f, 0.3f, 1}),
                                         Plain({10, 10, 20, 20}, {1, 0, 0, 1}), Plain({40, 30, 4, 4}, {0, 1, 0, 1})};
    PlanHost host;
    EXPECT_EQ(Area(host.Paint(ListOf(commands)).screenPasses), kW * kH) << "the first frame paints all";
    EXPECT_TRUE(host.Paint(ListOf(commands)).unchanged());
    const PaintPlan& settled = host.Paint(ListOf(commands));
    EXPECT_TRUE(settled.unchanged());
    EXPECT_TRUE(settled.layerPasses.empty()) << "what settled on a still screen is copied into the layer";
    EXPECT_EQ(settled.layerCopies, (std::vector<PaintRegion>{{0, 0, kW, kH}}));
    std::get<PictureCommand>(commands[2]).rect.x += 2;
    const PaintPlan& plan = host.Paint(ListOf(commands));
    // The dot's old and new place, and a pixel round them.
    EXPECT_LE(Area(plan.screenPasses), 8 * 6);
    EXPECT_TRUE(host.Paint(ListOf(commands)).unchanged());
}

TEST(PaintPlanTest, WhatChangesEveryFrameStaysOverTheLayerAndTheRestIsPaintedOnce) {
    // A backdrop and a card that stay; a bar low in the list that grows every frame; a veil over
    // all whose alpha pulses.
    auto list = [](int frame) {
        return ListOf({Plain({0, 0, kW, kH}, {0.2f, 0.2f, 0.3f, 1}), Plain({4, 40, static_cast<float>(frame % 50), 4}, {0, 1, 1, 1}),
                       Plain({10, 5, 40, 20}, {1, 1, 1, 1}), Plain({0, 0, kW, kH}, {1, 1, 1, 0.1f + 0.01f * static_cast<float>(frame % 30)})});
    };
    PlanHost host;
    for (int frame = 0; frame < 10; ++frame)
        host.Paint(list(frame));
    const PaintPlan& plan = host.Paint(list(10));
    EXPECT_EQ(plan.layerCommands, (std::vector<std::size_t>{0, 2}));
    EXPECT_TRUE(plan.layerPasses.empty() && plan.layerCopies.empty()) << "the layer is not made again";
    ASSERT_EQ(plan.screenPasses.size(), 1u);
    EXPECT_EQ(plan.screenPasses[0].commands, (std::vector<std::size_t>{1, 3}));
}

// A casing that comes low in the list while a flash near the top goes (as many commands as
// before, none the same at their old places) leaves the cards between them where they were:
// only the two small places are painted, frame after frame.
TEST(PaintPlanTest, WhatStaysBetweenACommandThatComesAndOneThatGoesIsNotPaintedAgain) {
    const DrawCommand backdrop = Plain({0, 0, kW, kH}, {0.2f, 0.2f, 0.3f, 1});
    const std::vector<DrawCommand> cards = {Plain({10, 10, 20, 20}, {1, 0, 0, 1}), Plain({20, 20, 20, 10}, {0, 1, 0, 0.6f}),
                                            Plain({35, 5, 10, 10}, {0, 0, 1, 1})};
    const DrawCommand casing = Plain({2, 2, 4, 4}, {1, 0.8f, 0.3f, 1});
    const DrawCommand flash = Plain({50, 40, 6, 6}, {1, 1, 1, 0.5f});
    auto list = [&](int frame) {
        std::vector<DrawCommand> commands = {backdrop};
        if (frame % 2) commands.push_back(casing);
        commands.insert(commands.end(), cards.begin(), cards.end());
        if (frame % 2 == 0) commands.push_back(flash);
        return ListOf(commands);
    };
    PlanHost host;
    for (int frame = 0; frame < 12; ++frame) {
        const DrawList shown = list(frame);
        const PaintPlan& plan = host.Paint(shown);
        ExpectShows(host.screen, Whole(shown), "frame " + std::to_string(frame));
        if (frame < 4) continue;
        // The casing's place (6 x 6 with the pixel round it) and the flash's (8 x 8).
        EXPECT_LE(Area(plan.screenPasses), 6 * 6 + 8 * 8) << "frame " << frame;
    }
}

// A card whose picture is not ready is left out of its frames; once it is, it shows, on a still
// screen too, whether it is new or takes the place of one that had settled into the layer.
TEST(PaintPlanTest, ACommandLeftOutIsPaintedInTheFrameItIsReady) {
    const struct {
        int changeAt;  // the frame the card's new look comes in (0: the first)
        int readyAt;   // the first frame the host can paint it
    } cases[] = {{0, 1}, {0, 4}, {5, 6}, {5, 9}};
    for (const auto& c : cases) {
        const std::string what = "new at " + std::to_string(c.changeAt) + ", ready at " + std::to_string(c.readyAt);
        auto list = [&](int frame) {
            return ListOf({Plain({0, 0, kW, kH}, {0.2f, 0.2f, 0.3f, 1}),
                           Plain({10, 10, 20, 20}, frame < c.changeAt ? Color{0, 1, 0, 1} : Color{1, 0, 0, 0.7f}),
                           Plain({20, 14, 30, 4}, {1, 1, 1, 0.5f})});
        };
        PlanHost host;
        int frame = 0;
        host.missing = [&](std::size_t i) { return i == 1 && frame >= c.changeAt && frame < c.readyAt; };
        for (; frame < 14; ++frame) {
            const DrawList shown = list(frame);
            host.Paint(shown);
            DrawList expected = shown;
            if (host.missing(1)) expected.commands.erase(expected.commands.begin() + 1);
            ExpectShows(host.screen, Whole(expected), what + ", frame " + std::to_string(frame));
        }
        EXPECT_TRUE(host.Paint(list(frame)).unchanged()) << what << ": once painted, the screen is still";
    }
}

// A list of opaque cards, each with a see-through badge and a stripe over it, scrolled over
// bands of colour that stay, under a see-through mark that stays over the list: its rows come and
// go at its ends as the builder leaves out what its clip hides. Moved by whole pixels, the screen
// keeps what it painted and repaints little of the list; moved by a part of a pixel, it is painted
// anew; either way it shows the whole list.
TEST(PaintPlanTest, AListScrolledByWholePixelsMovesItsPixelsAndRepaintsWhatTheCardsDoNotHide) {
    const Rect view{0, 8, kW, 34};
    const DrawClip clip{true, view};
    auto list = [&](float offset, int rows) {
        std::vector<DrawCommand> commands;
        for (int band = 0; band < 6; ++band)
            commands.push_back(Plain({0, 8.f * static_cast<float>(band), kW, 8},
                                     {0.1f * static_cast<float>(band), 0.3f, 0.5f - 0.05f * static_cast<float>(band), 1}));
        for (int row = 0; row < rows; ++row) {
            const float top = view.y + offset + 14.f * static_cast<float>(row);
            if (top + 12 <= view.y || top >= view.yMax()) continue;
            const float shade = 0.05f * static_cast<float>(row % 10);
            for (DrawCommand command : {Plain({6, top, 52, 12}, {0.9f, shade, 0.2f, 1}),
                                        Plain({10, top + 2, 9.5f, 7}, {0.1f, 0.9f, shade, 0.5f}),
                                        Plain({24, top + 5.5f, 30, 2}, {shade, 0.2f, 0.9f, 1})}) {
                std::get<PictureCommand>(command).clip = clip;
                commands.push_back(command);
            }
        }
        commands.push_back(Plain({kW - 5, 12, 3, 20}, {1, 1, 1, 0.4f}));
        commands.push_back(Plain({0, 0, kW, 8}, {0.3f, 0.3f, 0.3f, 1}));
        return ListOf(commands);
    };
    std::mt19937 random(11);
    PlanHost host;
    host.moves = true;
    float offset = 0;
    const long long viewArea = static_cast<long long>(view.width * view.height);
    int shifted = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        const int rows = 30;
        bool whole = true;
        if (kind == 0) {
            offset += 0.37f;  // a part of a pixel
            whole = false;
        } else if (kind > 1) {
            offset += static_cast<float>(std::uniform_int_distribution<int>(-6, 6)(random));
        }
        offset = std::clamp(offset, -14.f * rows + view.height, 0.f);
        const DrawList shown = list(offset, rows);
        const PaintPlan& plan = host.Paint(shown);
        ExpectShows(host.screen, Whole(shown), "frame " + std::to_string(frame));
        if (plan.shift) {
            ++shifted;
            EXPECT_TRUE(whole) << "frame " << frame << ": pixels moved by a part of a pixel";
            EXPECT_EQ(plan.shift->region, (PaintRegion{0, 8, kW, 34}));
            EXPECT_LT(Area(plan.screenPasses), viewArea * 2 / 3) << "frame " << frame << ": the cards' insides are kept";
        }
    }
    EXPECT_GT(shifted, 150);
}

// A host that laid something of its own over its screen (a flash blended into it) has the list
// repainted there over the layer, however much of the screen that is, and nothing else; moving no
// pixels that frame.
TEST(PaintPlanTest, AScreenLostWhereTheHostLaidItsOwnIsRepaintedThereOverTheLayer) {
    auto list = [](float offset) {
        return ListOf({Plain({0, 0, kW, kH}, {0.2f, 0.2f, 0.3f, 1}), Plain({4, 4 + offset, 20, 10}, {1, 0, 0, 1}),
                       Plain({30, 20, 10, 10}, {0, 1, 0, 1})});
    };
    PlanHost host;
    host.moves = true;
    for (int frame = 0; frame < 4; ++frame)
        host.Paint(list(0));
    for (const PaintRegion lost : {PaintRegion{0, 0, 56, 40}, PaintRegion{20, 10, 8, 8}}) {
        host.screen.Fill(lost, {1, 1, 1, 1});
        host.planner.Repaint(lost);
        const PaintPlan& plan = host.Paint(list(1));
        EXPECT_FALSE(plan.shift.has_value());
        EXPECT_LT(Area(plan.screenPasses), kW * kH) << "the lost part as it is, not the whole screen";
        ExpectShows(host.screen, Whole(list(1)), "after the host's own was laid");
        EXPECT_TRUE(host.Paint(list(1)).unchanged());
    }
}

TEST(PaintPlanTest, ATurnedPictureIsBoundedByItsTurnedCornersNotItsCircle) {
    for (const float rotation : {0.f, 0.3f, -9.f, 45.f, 90.f, 200.f}) {
        PictureCommand command;
        command.rect = {20, 16, 24, 8};
        command.tint = {1, 1, 1, 1};
        command.rotation = rotation;
        const PaintRegion bounds = PaintPlanner::BoundsOf(command, kW, kH, {});
        const double turn = rotation * 3.14159265358979323846 / 180;
        float left = kW, top = kH, right = 0, bottom = 0;
        for (const auto& [dx, dy] : {std::pair{-12.f, -4.f}, {12.f, -4.f}, {12.f, 4.f}, {-12.f, 4.f}}) {
            const float x = 32 + dx * static_cast<float>(std::cos(turn)) - dy * static_cast<float>(std::sin(turn));
            const float y = 20 + dx * static_cast<float>(std::sin(turn)) + dy * static_cast<float>(std::cos(turn));
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        EXPECT_LE(bounds.x, left) << rotation;
        EXPECT_LE(bounds.y, top) << rotation;
        EXPECT_GE(bounds.x + bounds.width, right) << rotation;
        EXPECT_GE(bounds.y + bounds.height, bottom) << rotation;
        // A pixel of rounding each way, and one more for the hosts' rounding.
        EXPECT_LE(bounds.width, right - left + 4) << rotation;
        EXPECT_LE(bounds.height, bottom - top + 4) << rotation;
    }
}

TEST(PaintPlanTest, PicturesLiveWhileShownAndGoWhenLongUnshownGoneOrOverTheBudget) {
    auto picture = [](std::uint64_t) { return std::make_shared<Texture2D>("p", 32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255)); };
    auto showing = [](const std::vector<std::shared_ptr<Texture2D>>& pictures) {
        std::vector<DrawCommand> commands;
        for (const auto& p : pictures) {
            PictureCommand command;
            command.picture = p->GetInstanceID();
            command.texture = p;
            command.rect = {0, 0, 10, 10};
            command.tint = {1, 1, 1, 1};
            commands.push_back(command);
        }
        return ListOf(commands);
    };
    const auto a = picture(1), b = picture(2);
    PaintPlanner planner;
    EXPECT_EQ(planner.Plan(showing({a, b})).created, (std::vector<std::uint64_t>{a->GetInstanceID(), b->GetInstanceID()}));
    // Shown for a long time without being painted again: kept.
    for (std::uint64_t frame = 0; frame < 3 * PaintPlanner::kKeepFrames; ++frame) {
        const PaintPlan& plan = planner.Plan(showing({a, b}));
        ASSERT_TRUE(plan.evicted.empty() && plan.created.empty()) << "frame " << frame;
    }
    // Off the screen: kept for kKeepFrames, then let go.
    for (std::uint64_t frame = 0; frame < PaintPlanner::kKeepFrames; ++frame)
        ASSERT_TRUE(planner.Plan(showing({a})).evicted.empty()) << "frame " << frame;
    EXPECT_EQ(planner.Plan(showing({a})).evicted, (std::vector<std::uint64_t>{b->GetInstanceID()}));
    // Shown again: made again.
    EXPECT_EQ(planner.Plan(showing({a, b})).created, (std::vector<std::uint64_t>{b->GetInstanceID()}));
    // A host that lays the last commands over the screen itself plans without them, and keeps
    // their pictures all the same.
    const auto c = picture(3);
    const PaintPlan& apart = planner.Plan(showing({a, b, c}), {}, {}, 2);
    EXPECT_EQ(apart.created, (std::vector<std::uint64_t>{c->GetInstanceID()}));
    for (const PaintPass& pass : apart.screenPasses)
        EXPECT_EQ(std::count(pass.commands.begin(), pass.commands.end(), 2u), 0) << "the command laid over is not painted";
    for (std::uint64_t frame = 0; frame <= PaintPlanner::kKeepFrames; ++frame)
        ASSERT_TRUE(planner.Plan(showing({a, b, c}), {}, {}, 2).evicted.empty()) << "frame " << frame;

    // A small screen's budget is 1 MiB: four 256 x 256 pictures. Twelve shown at once stay; when
    // one is left on the screen, the longest unshown go first until the rest fit.
    std::vector<std::shared_ptr<Texture2D>> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(std::make_shared<Texture2D>("p", 256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 255)));
    PaintPlanner budgeted;
    EXPECT_TRUE(budgeted.Plan(showing(many)).evicted.empty());
    std::vector<std::uint64_t> expected;
    for (int i = 1; i <= 8; ++i)
        expected.push_back(many[static_cast<std::size_t>(i)]->GetInstanceID());
    EXPECT_EQ(budgeted.Plan(showing({many[0]})).evicted, expected);
}

}  // namespace
