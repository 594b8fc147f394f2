// The remote-configuration document, read from a file source: any document is fetched and
// activated, or the fetch fails; a failure is an outcome, never a crash or a hang.
#include <future>

#include "fuzz/FuzzSupport.h"
#include "platform/remote/native/LocalRemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = gunsim::fuzz::ScratchDir() / "remote_config.json";
    gunsim::fuzz::WriteFile(file, gunsim::fuzz::AsText(data, size));
    platform::LocalRemoteConfigService service(file.string());

    std::promise<platform::TaskOutcome> fetched;
    service.Fetch(std::chrono::seconds(0),
                  [&](platform::TaskOutcome outcome) { fetched.set_value(outcome); });
    const platform::TaskOutcome outcome = fetched.get_future().get();
    if (outcome != platform::TaskOutcome::Completed) return 0;

    std::promise<void> activated;
    service.Activate([&](platform::TaskOutcome) { activated.set_value(); });
    activated.get_future().get();
    for (const std::string& key : service.Keys()) {
        const platform::ConfigValue value = service.GetValue(key);
        (void)value.StringValue();
    }
    return 0;
}
