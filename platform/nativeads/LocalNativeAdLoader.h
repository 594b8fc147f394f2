#pragma once
// LocalNativeAdLoader: asks the local network for a native house ad of one unit. A load fills
// or fails by the network's native configuration, after its latency; a unit the network does
// not list as native fails at once.
#include <memory>
#include <string>

#include "platform/admediation/LocalAdNetwork.h"
#include "platform/nativeads/NativeAdLoader.h"

namespace platform {


class LocalNativeAdLoader : public NativeAdLoader, public std::enable_shared_from_this<LocalNativeAdLoader> {
  public:
    LocalNativeAdLoader(std::string adUnitId, std::shared_ptr<LocalAdNetwork> network);

    void LoadAd() override;

  private:
    // Picks the creative to serve, and hands it over once its pictures are in.
    void Deliver();
    void HandOver(const LocalAdCreative& creative);
    std::shared_ptr<LocalAdNetwork> _network;
};

}  // namespace platform
