#pragma once
// LocalNativeAdService: the native-ad SDK of this machine, served by the local house-ad
// network. The host reports the window losing and regaining focus through ReportAppState,
// which is what the app hears as going to the background and coming back.
#include <functional>
#include <memory>
#include <string>

#include "platform/admediation/LocalAdNetwork.h"
#include "platform/nativeads/NativeAdService.h"

namespace platform {

class LocalNativeAdService : public NativeAdService,
                             public std::enable_shared_from_this<LocalNativeAdService> {
  public:
    explicit LocalNativeAdService(std::shared_ptr<LocalAdNetwork> network);

    // Completes on the next frame.
    void Initialize(std::function<void(const NativeAdSdkStatus&)> onComplete) override;
    std::shared_ptr<NativeAdLoader> CreateLoader(const std::string& adUnitId) override;

    void ReportAppState(AppState state) { appStateChanged.Invoke(state); }

  private:
    std::shared_ptr<LocalAdNetwork> _network;
};

}  // namespace platform
