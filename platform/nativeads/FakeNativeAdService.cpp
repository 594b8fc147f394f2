/*
 * Stands in for the native-ad SDK by recording what the app asks and leaving each outcome to the
 * test. Initialize() parks its callback until CompleteInitialization() runs it. Loaders are shared
 * with the service's list, so a test can still reach one after the app has dropped it.
 */
#include "platform/nativeads/FakeNativeAdService.h"

#include <stdexcept>

namespace platform {

bool FakeNativeAd::RegisterPart(NativeAdPart part, engine::GameObject* object) {
    // A refusal leaves an object registered earlier for the part in place.
    if (_refused.contains(part)) return false;
    _parts[part] = object;
    return true;
}

engine::GameObject* FakeNativeAd::registered(NativeAdPart part) const {
    auto found = _parts.find(part);
    return found == _parts.end() ? nullptr : found->second;
}

void FakeNativeAdService::Initialize(std::function<void(const NativeAdSdkStatus&)> onComplete) {
    ++_initializeCount;
    // A second call before completion replaces the waiting callback.
    _pendingInit = std::move(onComplete);
}

void FakeNativeAdService::CompleteInitialization() {
    if (!_pendingInit) throw std::logic_error("the native-ad SDK was not asked to start");
    auto complete = std::move(_pendingInit);
    // Cleared before the call, so the callback may itself call Initialize() again.
    _pendingInit = nullptr;
    complete(NativeAdSdkStatus{});
}

std::shared_ptr<NativeAdLoader> FakeNativeAdService::CreateLoader(const std::string& adUnitId) {
    auto loader = std::make_shared<FakeNativeAdLoader>(adUnitId);
    _loaders.push_back(loader);
    return loader;
}

FakeNativeAdLoader* FakeNativeAdService::LastLoader(const std::string& adUnitId) const {
    for (auto it = _loaders.rbegin(); it != _loaders.rend(); ++it) {
        if ((*it)->adUnitId() == adUnitId) return it->get();
    }
    throw std::logic_error("no native-ad loader was built for " + adUnitId);
}

int FakeNativeAdService::requestCount(const std::string& adUnitId) const {
    int count = 0;
    for (const auto& loader : _loaders) {
        // Sums loads, not loaders: two loaders with 2 and 1 loads give 3.
        if (loader->adUnitId() == adUnitId) count += loader->loadCount();
    }
    return count;
}

}  // namespace platform
