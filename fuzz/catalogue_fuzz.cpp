// The gun catalogue: any "Data/GunInfo/data_guns_info" file gives a catalogue, or the load is
// refused with engine::JsonError (not JSON) or std::invalid_argument (an entry without a gunId).
#include <stdexcept>

#include "data/GunInfoVO.h"
#include "engine/json/JsonError.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path root = gunsim::fuzz::ScratchDir() / "resources";
    gunsim::fuzz::WriteFile(root / "Data" / "GunInfo" / "data_guns_info.json",
                            gunsim::fuzz::AsText(data, size));
    engine::Resources::SetRoots({root});
    try {
        const game::GunInfoVO tables;
        for (const auto& [gunId, entry] : tables.GetDictDataByName("data_guns_info")) {
            if (gunId != entry.gunId) __builtin_trap();
        }
    } catch (const engine::JsonError&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
