#include "screens/AppStateChange.h"

#include "engine/core/Ref.h"
#include "platform/Services.h"

namespace game {

void AppStateChange::Awake() {
    // The SDK's event cannot be left, so a component that is gone is skipped rather than called.
    platform::Services::Get<platform::NativeAdService>().appStateChanged.Subscribe(
        [self = engine::Ref<AppStateChange>(this)](const platform::AppState& state) {
            if (AppStateChange* live = self.get()) live->OnAppStateChanged(state);
        });
}

}  // namespace game
