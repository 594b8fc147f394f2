/*
 * Builds detached element trees for tests that need a native-ad view without loading a layout, and
 * blank textures to go with them. BuildNativeView creates the root with its AdNativeObject, adds
 * the parts through AddPart, which rests on AddElement, and stores the references in the view's
 * fields. The caller owns the finished tree.
 */
#pragma once
// A native-ad view as the view template lays it out: eight parts, each with a rectangle and a
// click area, and an image container with one holder (its first child the click area of the
// image, then the picture with its aspect-ratio fitter).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/ads/AdNativeObject.h"

namespace gunsim::test {

// A blank picture of the size.
inline std::shared_ptr<engine::Texture2D> MakePicture(const std::string& name, int width, int height) {
    // Four zero bytes per pixel, so a 2 by 3 picture gets 24. The product is computed as int
    // before the cast and must fit one.
    return std::make_shared<engine::Texture2D>(
        name, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4)));
}

inline engine::GameObject* AddElement(engine::GameObject& parent, const std::string& name,
                                      engine::Vector2 size) {
    // The parent takes over the new element; the returned pointer does not own it and is good only
    // while the tree lives.
    auto* child = parent.AddChild(engine::GameObject::CreateDetached(name));
    child->AddComponent<engine::RectTransform>()->sizeDelta = size;
    return child;
}

template <class Part>
engine::Ref<Part> AddPart(engine::GameObject& view, const std::string& name, engine::Vector2 size) {
    engine::GameObject* part = AddElement(view, name, size);
    part->AddComponent<engine::BoxCollider2D>();
    // The part component is added last because its reference is the result that fills the view's
    // field.
    return part->AddComponent<Part>();
}

inline std::unique_ptr<engine::GameObject> BuildNativeView(const std::string& name = "item_ad") {
    auto root = engine::GameObject::CreateDetached(name);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {400, 300};
    root->AddComponent<engine::Mask>();
    auto* view = root->AddComponent<ZELK::AdNativeObject>();
    view->adIcon = AddPart<engine::RawImage>(*root, "adIcon", {48, 48});
    view->adChoice = AddPart<engine::RawImage>(*root, "adChoice", {16, 16});
    view->callToAction = AddPart<engine::Text>(*root, "callToAction", {120, 40});
    view->advertiser = AddPart<engine::Text>(*root, "advertiser", {200, 20});
    view->headLine = AddPart<engine::Text>(*root, "headLine", {300, 30});
    view->body = AddPart<engine::Text>(*root, "body", {300, 60});
    view->price = AddPart<engine::Text>(*root, "price", {80, 20});
    view->store = AddPart<engine::Text>(*root, "store", {80, 20});
    engine::GameObject* images = AddElement(*root, "images", {400, 200});
    engine::GameObject* holder = AddElement(*images, "adBGFitter", {0, 0});
    auto* holderRect = holder->GetComponent<engine::RectTransform>();
    // Anchors from corner to corner with a zero size delta stretch the holder over its container,
    // 400 by 200 here.
    holderRect->anchorMin = {0, 0};
    holderRect->anchorMax = {1, 1};
    // Must be added before the picture, since the holder's first child has to be the click area.
    AddElement(*holder, "click", {400, 200})->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* picture = AddElement(*holder, "picture", {0, 0});
    picture->AddComponent<engine::RawImage>();
    picture->AddComponent<engine::AspectRatioFitter>();
    // The field takes the holder itself, one level below the images container.
    view->adBGFitter = holder;
    return root;
}

}  // namespace gunsim::test
