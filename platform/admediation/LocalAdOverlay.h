#pragma once
// LocalAdOverlay: a full-screen house ad of the local network, drawn as a UI overlay above
// everything else: the ad's picture covering the screen (a tap on it is a click), a countdown, and a close control
// that appears once the countdown has run out. A rewarded ad earns its reward when its
// countdown ends. Time runs unscaled, so a paused game does not hold the ad up.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

class LocalAdOverlay : public engine::Component {
  public:
    struct Options {
        std::shared_ptr<engine::Sprite> picture;
        // Seconds before the close control appears.
        double closeAfterSeconds = 0;
        // A rewarded ad earns its reward when the close control appears.
        bool rewarded = false;
        std::function<void()> onClick;
        std::function<void()> onReward;
        // After the overlay has been taken down.
        std::function<void()> onClose;
    };

    // Above every other canvas.
    static constexpr int SortingOrder = 32000;

    // Builds the overlay at the root of the active scene and shows it.
    static LocalAdOverlay* Open(Options options);

    void Update() override;
    // What the close control does.
    void Close();

    engine::Button* closeControl() const { return _close.get(); }
    engine::Text* countdown() const { return _countdown.get(); }

  private:
    void ShowCountdown();
    void Cover();

    Options _options;
    double _shownFor = 0;
    bool _closable = false;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::RectTransform> _picture;
};

}  // namespace platform
