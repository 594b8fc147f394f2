#pragma once
// AdNativeObject: the view of one native ad, the screen object in which the ad's parts are
// drawn. The native slots fill it from a loaded ad and show or hide it; callers move it into
// their own screens while it is shown. It lays out the ad's images in its image holders, sizes
// the click areas of its parts once the layout has settled, and warns on screen when it sits
// where its clicks cannot be detected.
//
// NOTE: clicks reach the native-ad SDK through the 2D box colliders of the parts, which are
// only hit under a canvas drawn through a camera; without clicks the SDK records no
// impression.
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ZELK {

class AdNativeObject : public engine::Component {
  public:
    // --- set on the view template ---
    engine::Ref<engine::RawImage> adIcon;
    engine::Ref<engine::RawImage> adChoice;
    // One image holder: a child of the image container, whose other children are further
    // holders. A holder has an aspect-ratio fitter and a raw image among its descendants, and
    // its first child is the object registered for its image.
    engine::Ref<engine::GameObject> adBGFitter;
    engine::Ref<engine::Text> callToAction;
    engine::Ref<engine::Text> advertiser;
    engine::Ref<engine::Text> headLine;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> store;
    // --- found when the view is created ---
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Mask> mask;

    void Awake() override;

    // The image container, the parent of adBGFitter.
    engine::GameObject* adBGManager() const;
    // Puts texture k into holder k (making holders as needed) and answers the objects to
    // register, one per texture, in the same order.
    std::vector<engine::GameObject*> setAdBG(const std::vector<std::shared_ptr<engine::Texture2D>>& textures);
    // Sizes the click areas at the end of this frame, once the layout has settled.
    void FitCollider();

  private:
    engine::Coroutine wait();
    void CheckCanvas();
};

}  // namespace ZELK
