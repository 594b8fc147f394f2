#include "content/startup/NativeAdView.h"

#include <string>

#include "content/screens/Controls.h"
#include "content/startup/BoundText.h"
#include "content/startup/Palette.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"

namespace content {

namespace {

// A band from `top` to `bottom` (fractions of the view's height, 0 at the top) between `left`
// and `right` units in from the view's sides.
Placement Row(float top, float bottom, float left, float right) {
    return {{0, top}, {1, bottom}, {0.5f, 0.5f}, {(left - right) / 2, 0}, {-(left + right), 0}};
}

// The same between fractions of the view's width.
Placement Area(float left, float top, float right, float bottom) {
    return {{left, top}, {right, bottom}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

engine::Ref<engine::RawImage> AddPicturePart(engine::GameObject* view, const std::string& name,
                                             const Placement& placement) {
    engine::GameObject* part = MakeElement(view, name, placement);
    part->AddComponent<engine::BoxCollider2D>();
    return part->AddComponent<engine::RawImage>();
}

engine::Ref<engine::Text> AddTextPart(engine::GameObject* view, const std::string& name,
                                      const Placement& placement, int fontSize, engine::Color color,
                                      engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::Text* label = MakeText(view, name, placement, {}, fontSize, color, alignment);
    label->gameObject()->AddComponent<engine::BoxCollider2D>();
    return label;
}

}  // namespace

ZELK::AdNativeObject* BuildNativeAdView(engine::GameObject* parent) {
    engine::Image* background =
        MakeImage(parent, "item_ad", Centered(0, 0, 500, 380), "Textures/UI/list_item_bg", palette::kCard);
    background->raycastTarget = false;
    engine::GameObject* view = background->gameObject();
    view->AddComponent<engine::Mask>();
    auto* ad = view->AddComponent<ZELK::AdNativeObject>();

    MakeBoundText(view, "sponsored", Area(0.03f, 0.02f, 0.5f, 0.10f), "SPONSORED", 14, palette::kAccent,
                  engine::TextAnchor::MiddleLeft);
    ad->adChoice = AddPicturePart(view, "adChoice", Area(0.90f, 0.02f, 0.97f, 0.10f));
    ad->adIcon = AddPicturePart(view, "adIcon", TopLeft(12, 40, 64, 64));
    ad->headLine = AddTextPart(view, "headLine", Row(0.11f, 0.21f, 88, 12), 22, palette::kText);
    ad->advertiser = AddTextPart(view, "advertiser", Row(0.21f, 0.30f, 88, 12), 16, palette::kMutedText);

    // The image container holds one holder: its first child is the image's click area, then
    // the picture, fitted into the holder whatever its shape.
    engine::GameObject* images = MakeElement(view, "images", Row(0.32f, 0.74f, 12, 12));
    engine::GameObject* holder = MakeElement(images, "adBGFitter", Stretch());
    MakeElement(holder, "click", Stretch())->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* picture = MakeElement(holder, "picture", Stretch());
    picture->AddComponent<engine::RawImage>()->raycastTarget = false;
    picture->AddComponent<engine::AspectRatioFitter>()->setAspectMode(
        engine::AspectRatioFitter::AspectMode::FitInParent);
    ad->adBGFitter = holder;

    ad->body = AddTextPart(view, "body", Row(0.75f, 0.86f, 12, 180), 16, palette::kText,
                           engine::TextAnchor::UpperLeft);
    ad->price = AddTextPart(view, "price", Area(0.66f, 0.75f, 0.97f, 0.80f), 14, palette::kMutedText,
                            engine::TextAnchor::MiddleRight);
    ad->store = AddTextPart(view, "store", Area(0.66f, 0.80f, 0.97f, 0.86f), 14, palette::kMutedText,
                            engine::TextAnchor::MiddleRight);
    MakeImage(view, "callToActionBackground", Row(0.87f, 0.98f, 12, 12), "Textures/UI/button_primary")
        ->raycastTarget = false;
    ad->callToAction = AddTextPart(view, "callToAction", Row(0.87f, 0.98f, 12, 12), 22, palette::kCard,
                                   engine::TextAnchor::MiddleCenter);

    // Its click areas are controls: a tap on them never fires.
    MarkUI(view);
    view->SetActive(false);
    return ad;
}

}  // namespace content
