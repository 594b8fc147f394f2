#pragma once
// AdPopUpMoving: a short notice (such as the ad facade's no-ad notice) that rises from where it
// is shown and fades out over _timeMoving seconds, then hides itself. Showing it again starts
// it over from its local origin at full opacity.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class AdPopUpMoving : public engine::Component {
  public:
    // Seconds from full opacity to hidden.
    float _timeMoving = 3;

    // Finds the background and the text and works out the fade and rise speeds.
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    // The notice background: the first image in the element or below it.
    engine::Ref<engine::Image> _imageBG;
    // The notice text: the first label in the element or below it.
    engine::Ref<engine::Text> _textNoAd;
    // Opacity lost per second.
    float _speedFade = 0;
    // Rise in screen pixels per second: the way to the top of the screen over _timeMoving.
    float _speedMove = 0;
    // The top centre of the screen, in screen pixels.
    engine::Vector2 _top;
};

}  // namespace game
