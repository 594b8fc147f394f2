#pragma once
// CustomLib: the app's start-up glue in the start-up scene, next to the kit root. It ties the
// kit to this app: three loading conditions with a 30 s maximum (start-up app-open ad loaded,
// language step settled, interstitial loaded), the game scene loaded next to the start-up
// scene, the native ads the screens need, a native ad in the first-run language pop-up, and
// once loading ends the start-up app-open ad followed by the banner.
//
// Native slots: 0 the language pop-up (first run only), 1 to 5 the special-weapon list, 6 and 7
// the stun-gun list.
#include <any>

#include "engine/core/Component.h"

namespace ZELK {
class AdNativeObject;
}

namespace game {

class CustomLib : public engine::Component {
  public:
    // Creation: takes what must come before the language manager's first run (see the .cpp).
    void Awake() override;
    // First run: the start-up.
    void Start() override;

    // Bound to a control of a native-ad view: hides the view's grandparent once the view has
    // been moved out of the ad layer into a screen.
    void HideNativeAd(ZELK::AdNativeObject* adNativeObject);

  private:
    static void OnFirstLanguage(std::any languageChosenBefore);
    static void OnLoadingDone();

    // Whether a language had been chosen in an earlier run, read before this run stores one.
    bool _languageChosenBefore = false;
};

}  // namespace game
