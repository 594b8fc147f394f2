/*
 * Builds the hidden template for native ads: a masked card whose pictures and texts are referenced
 * from an AdNativeObject on the same object. Nearly every part starts out stretched over its
 * parent, because NativeAdLayout, added last, works out the real positions from those references.
 */
#include "content/startup/NativeAdView.h"

#include <string>

#include "content/screens/Controls.h"
#include "content/startup/BoundText.h"
#include "content/startup/NativeAdLayout.h"
#include "content/startup/Palette.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"

namespace content {

namespace {

engine::Ref<engine::RawImage> AddPicturePart(engine::GameObject* view, const std::string& name) {
    engine::GameObject* part = MakeElement(view, name, Stretch());
    part->AddComponent<engine::BoxCollider2D>();
    return part->AddComponent<engine::RawImage>();
}

engine::Ref<engine::Text> AddTextPart(engine::GameObject* view, const std::string& name, int fontSize,
                                      engine::Color color,
                                      engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::Text* label = MakeText(view, name, Stretch(), {}, fontSize, color, alignment);
    label->overflow = engine::TextOverflow::Ellipsis;
    label->gameObject()->AddComponent<engine::BoxCollider2D>();
    return label;
}

}  // namespace

ZELK::AdNativeObject* BuildNativeAdView(engine::GameObject* parent) {
    // At 500 by 380 the template counts as wide, since 1.3 * 380 = 494 is not above 500, so its
    // first arrangement puts the images on the left.
    engine::Image* background =
        MakeImage(parent, "item_ad", Centered(0, 0, 500, 380), "Textures/UI/list_item_bg", palette::kCard);
    background->raycastTarget = false;
    engine::GameObject* view = background->gameObject();
    view->AddComponent<engine::Mask>();
    auto* ad = view->AddComponent<ZELK::AdNativeObject>();

    // NativeAdLayout finds this caption by its object name, not through the AdNativeObject, so
    // renaming it here alone would leave it stretched over the card.
    MakeBoundText(view, "sponsored", Stretch(), "SPONSORED", 13, palette::kAccent,
                  engine::TextAnchor::MiddleLeft)
        ->overflow = engine::TextOverflow::Ellipsis;
    ad->adChoice = AddPicturePart(view, "adChoice");
    ad->adIcon = AddPicturePart(view, "adIcon");
    ad->headLine = AddTextPart(view, "headLine", 20, palette::kText);
    ad->advertiser = AddTextPart(view, "advertiser", 14, palette::kMutedText);

    // The image container holds one holder: its first child is the image's click area, then
    // the picture, fitted into the holder whatever its shape.
    engine::GameObject* images = MakeElement(view, "images", Stretch());
    engine::GameObject* holder = MakeElement(images, "adBGFitter", Stretch());
    MakeElement(holder, "click", Stretch())->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* picture = MakeElement(holder, "picture", Stretch());
    picture->AddComponent<engine::RawImage>()->raycastTarget = false;
    picture->AddComponent<engine::AspectRatioFitter>()->setAspectMode(
        engine::AspectRatioFitter::AspectMode::FitInParent);
    // The field takes the holder, not the "images" container around it; the layout places the
    // container, and the stretched holder follows.
    ad->adBGFitter = holder;

    ad->body = AddTextPart(view, "body", 14, palette::kText, engine::TextAnchor::UpperLeft);
    ad->price = AddTextPart(view, "price", 13, palette::kMutedText);
    ad->store = AddTextPart(view, "store", 13, palette::kMutedText, engine::TextAnchor::MiddleRight);
    // Also looked up by name in NativeAdLayout, which gives it the same box as the label. It is
    // made before the label so that the text draws over it.
    MakeImage(view, "callToActionBackground", Stretch(), "Textures/UI/button_primary")->raycastTarget = false;
    ad->callToAction =
        AddTextPart(view, "callToAction", 20, palette::kCard, engine::TextAnchor::MiddleCenter);

    // Its click areas are controls: a tap on them never fires.
    MarkUI(view);
    // Laid out for the template's own size until the view is moved into a place.
    view->AddComponent<NativeAdLayout>()->Arrange({500, 380});
    // Arrange has already run by direct call, so the parts are placed even though the template
    // stays hidden. It skips empty references, which is why the fields are filled before it.
    view->SetActive(false);
    return ad;
}

}  // namespace content
