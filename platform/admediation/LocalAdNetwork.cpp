/*
 * Simulates an ad network's behaviour from its configuration: random draws decide fills and
 * display failures, a counter per format rotates the house ads, and a coroutine on the engine's
 * tasks provides the delays. Fill checks put connectivity first, then the override, then chance.
 */
#include "platform/admediation/LocalAdNetwork.h"

#include <chrono>

#include "engine/app/Application.h"
#include "engine/core/Task.h"

namespace platform {

namespace {

engine::Task<void> RunAfter(std::chrono::nanoseconds delay, std::function<void()> step) {
    if (delay.count() > 0) {
        co_await engine::Delay(delay);
    } else {
        // Even a zero delay yields first, so the step does not run inside the caller's own call.
        co_await engine::Yield();
    }
    step();
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config, std::uint32_t seed)
    : _config(std::move(config)), _random(seed) {}

bool LocalAdNetwork::Serves(const std::string& adUnitId, const std::string& format) const {
    auto found = _config.units.find(adUnitId);
    return found != _config.units.end() && found->second == format;
}

bool LocalAdNetwork::Chance(double probability) {
    // Certain outcomes use no random number, so rates of 0 and 1 leave a seeded sequence unmoved.
    if (probability >= 1) return true;
    if (probability <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(_random) < probability;
}

bool LocalAdNetwork::Online() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool LocalAdNetwork::Fills(const LocalAdFormat& format) {
    if (!Online()) return false;
    if (_fillOverride) return *_fillOverride;
    return Chance(format.fill_rate);
}

bool LocalAdNetwork::FailsToDisplay(const LocalAdFormat& format) {
    return Chance(format.display_failure_rate);
}

const LocalAdCreative* LocalAdNetwork::NextCreative(const LocalAdFormat& format) {
    if (format.creatives.empty()) return nullptr;
    // The counter is keyed by the format's address, so callers must pass the record inside
    // config(), not a copy. With three creatives, counts 0, 1, 2, 3 pick 0, 1, 2, 0.
    std::size_t& next = _nextCreative[&format];
    const LocalAdCreative* creative = &format.creatives[next % format.creatives.size()];
    ++next;
    return creative;
}

void LocalAdNetwork::After(double milliseconds, std::function<void()> step) {
    // The task runs to its end on its own once started.
    (void)RunAfter(std::chrono::nanoseconds(static_cast<long long>(milliseconds * 1e6)), std::move(step));
}

}  // namespace platform
