#pragma once
// AppStateChange: a base for components that react when the app goes to the background or
// comes back, as the native-ad SDK reports it.
#include "engine/core/Component.h"
#include "platform/nativeads/NativeAdService.h"

namespace game {

class AppStateChange : public engine::Component {
  public:
    // Subscribes to the native-ad SDK's app-state notification.
    void Awake() override;
    virtual void OnAppStateChanged(platform::AppState state) = 0;
};

}  // namespace game
