// The local ad network's configuration file: any file loads, or is refused with one
// std::runtime_error saying so.
#include <stdexcept>

#include "fuzz/FuzzSupport.h"
#include "platform/admediation/LocalAdNetworkConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = gunsim::fuzz::ScratchDir() / "local_ad_network.json";
    gunsim::fuzz::WriteFile(file, gunsim::fuzz::AsText(data, size));
    try {
        const platform::LocalAdNetworkConfig config = platform::LocalAdNetworkConfig::Load(file);
        (void)config;
    } catch (const std::runtime_error&) {
    }
    return 0;
}
