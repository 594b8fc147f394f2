/*
 * Connects the app to the local network by making loaders that share ownership of it, so a loader
 * can outlive the service.
 */
#include "platform/nativeads/LocalNativeAdService.h"

#include "platform/nativeads/LocalNativeAdLoader.h"

namespace platform {

LocalNativeAdService::LocalNativeAdService(std::shared_ptr<LocalAdNetwork> network)
    : _network(std::move(network)) {}

void LocalNativeAdService::Initialize(std::function<void(const NativeAdSdkStatus&)> onComplete) {
    LocalAdNetwork::After(0, [weak = weak_from_this(), onComplete = std::move(onComplete)] {
        // The completion is dropped if the service is gone by then; the service must be owned by a
        // shared_ptr, or the weak pointer is empty from the start.
        if (weak.lock() && onComplete) onComplete(NativeAdSdkStatus{});
    });
}

std::shared_ptr<NativeAdLoader> LocalNativeAdService::CreateLoader(const std::string& adUnitId) {
    return std::make_shared<LocalNativeAdLoader>(adUnitId, _network);
}

}  // namespace platform
