/*
 * Builds the loading canvas and hands its ownership to the caller. One full-screen picture holds
 * the logo, caption, bar and labels, and the LoadingManager on the root is wired to that picture,
 * the bar, the percentage and the version once they exist.
 */
#include "content/startup/LoadingScreen.h"

#include "content/screens/Controls.h"
#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "kit/loading/LoadingManager.h"

namespace content {

std::unique_ptr<engine::GameObject> BuildLoadingScreen() {
    auto root = MakeCanvas("LoadingManager", kLoadingSortingOrder);
    auto* loading = root->AddComponent<ZELK::LoadingManager>();

    // The screen swallows taps while it is up.
    engine::GameObject* popup =
        MakeImage(root.get(), "_loadingPopUp", Stretch(), "Textures/UI/loading_background")->gameObject();
    // Taps on the logo fall to the full-screen picture behind it.
    MakeImage(popup, "logo", Centered(0, -170, 280, 280), "Textures/UI/logo")->raycastTarget = false;
    MakeBoundText(popup, "caption", Centered(0, 150, 440, 44), "LOADING...", 30, palette::kText);

    engine::Image* frame =
        MakeImage(popup, "_loading", Centered(0, 205, 440, 36), "Textures/UI/loading_bar_frame");
    frame->raycastTarget = false;
    // The fill grows inside the track's inner area: from nothing at 0 %, never past its edges.
    engine::GameObject* area = MakeElement(frame->gameObject(), "fillArea", Stretch(4));
    engine::Image* fill = MakeImage(area, "fill", Stretch(), "Textures/UI/loading_bar_fill");
    fill->raycastTarget = false;
    // The slider sizes the fill by its value: at 50 it covers half of the area's 432 units (440
    // less 4 a side), so 216.
    auto* bar = frame->gameObject()->AddComponent<engine::Slider>();
    bar->minValue = 0;
    bar->maxValue = 100;
    bar->interactable = false;
    bar->fillRect = fill->rectTransform();

    // Matches the empty bar until the manager writes a percentage.
    engine::Text* percent =
        MakeText(popup, "_loadingText", Centered(0, 252, 220, 36), "0.0%", 26, palette::kText);
    engine::Text* version = MakeText(popup, "_versionText", Band(false, 36, 28), {}, 20, palette::kMutedText);

    MarkUI(popup);
    // These pointers lead into the tree that root owns, so they are valid only while it lives.
    loading->setLoadingPopUp(popup);
    loading->setLoading(bar);
    loading->setLoadingText(percent);
    loading->setVersionText(version);
    loading->setNumberCondition(3);
    loading->SetMaxTimeLoading(kDefaultMaxTimeLoading);
    return root;
}

}  // namespace content
