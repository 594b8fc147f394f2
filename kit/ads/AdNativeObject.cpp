/*
 * Lays out one native ad's pictures and sizes the click areas of its parts. setAdBG puts the
 * pictures into holders and returns the objects to register; FitCollider starts wait(), which at
 * the end of the frame copies each part's rectangle size to its collider and then checks the
 * canvas. Fill and place the view before calling FitCollider, since sizes and canvas are read only
 * then.
 */
#include "kit/ads/AdNativeObject.h"

#include "engine/core/World.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "foundation/Debug.h"

namespace ZELK {

namespace {

constexpr const char* kNotClickable =
    "[Brasq3rdLib]====>If native object doesnt on canvas OR canvas using RenderMode.ScreenSpaceOverlay, then "
    "native AD not clickable which make your impression not record eventhought you saw native AD show up on "
    "editor/device!!! <====";

// Makes the object's click area as large as its rectangle; an object without either keeps what
// it has.
void FitToRect(const engine::GameObject& object) {
    auto* collider = object.GetComponent<engine::BoxCollider2D>();
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!collider || !rect) return;
    const engine::Rect area = rect->rect();
    // Only the size is copied; the collider's offset stays as it was.
    collider->size = {area.width, area.height};
}

}  // namespace

void AdNativeObject::Awake() {
    rectTransform = GetComponent<engine::RectTransform>();
    mask = GetComponent<engine::Mask>();
}

engine::GameObject* AdNativeObject::adBGManager() const {
    return adBGFitter->parent();
}

// Needs non-null textures. Holder k is child k of the container, and missing holders are cloned
// from adBGFitter: with one holder and three textures, k = 0 reuses child 0, while k = 1 and k = 2
// each add a clone.
std::vector<engine::GameObject*> AdNativeObject::setAdBG(
    const std::vector<std::shared_ptr<engine::Texture2D>>& textures) {
    engine::GameObject* container = adBGManager();
    std::vector<engine::GameObject*> registered;
    for (std::size_t k = 0; k < textures.size(); ++k) {
        engine::GameObject* holder = nullptr;
        if (k < container->children().size()) {
            holder = container->children()[k].get();
        } else {
            holder = engine::Instantiate(adBGFitter.get(), container->transform());
            holder->transform()->localEulerAngles = {};
        }
        const engine::Texture2D& texture = *textures[k];
        // The argument true includes inactive objects, because the holder is only switched on
        // further down.
        auto* fitter = holder->GetComponentInChildren<engine::AspectRatioFitter>(true);
        // The ratio is divided as double: a 1200 x 628 picture gives about 1.91, where
        // whole-number division would give 1.
        fitter->setAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
        // Pictures always have a size: the engine makes no empty texture.
        fitter->setAspectRatio(static_cast<float>(static_cast<double>(texture.width()) / texture.height()));
        holder->GetComponentInChildren<engine::RawImage>(true)->texture = textures[k];
        holder->SetActive(true);
        registered.push_back(holder->children().front().get());
    }
    return registered;
}

void AdNativeObject::FitCollider() {
    StartCoroutine(wait());
}

engine::Coroutine AdNativeObject::wait() {
    // Layout may still change the rectangles during this frame, so reading them earlier could give
    // outdated sizes.
    co_await engine::WaitForEndOfFrame{};
    const engine::Graphic* parts[] = {adIcon.get(),   adChoice.get(), callToAction.get(), advertiser.get(),
                                      headLine.get(), body.get(),     price.get(),        store.get()};
    for (const engine::Graphic* part : parts) {
        if (part) FitToRect(*part->gameObject());
    }
    // The first child is the object setAdBG returned for registration, so the clickable area
    // matches it.
    for (const auto& holder : adBGManager()->children()) {
        if (!holder->children().empty()) FitToRect(*holder->children().front());
    }
    CheckCanvas();
}

void AdNativeObject::CheckCanvas() {
    // Being under no canvas at all is treated like an overlay canvas.
    const auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay) return;
    game::Debug::LogError(kNotClickable);
    // The warning replaces the ad's own texts in red; these four labels must be set on the
    // template.
    for (const auto& label : {callToAction, advertiser, headLine, body}) {
        label->text = kNotClickable;
        label->color = engine::Color{1, 0, 0, 1};
    }
}

}  // namespace ZELK
