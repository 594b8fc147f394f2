// The settings file. Any prefs.json opens (a file the store cannot read is set aside and the
// store starts empty), and what the store then writes reads back to the same file: writing,
// reading and writing again agree.
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Opens the store on `dir`, makes it write its file once, and returns what it wrote.
std::string OpenAndWrite(const std::filesystem::path& dir) {
    engine::PlayerPrefs::Open(dir);
    // A key set and deleted again leaves the values as they were but marks the store changed.
    engine::PlayerPrefs::SetInt("fuzz.probe", 1);
    engine::PlayerPrefs::DeleteKey("fuzz.probe");
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    return gunsim::fuzz::ReadFile(dir / "prefs.json");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = gunsim::fuzz::ScratchDir() / "data";
    std::filesystem::create_directories(dir);
    gunsim::fuzz::ClearDir(dir);
    gunsim::fuzz::WriteFile(dir / "prefs.json", gunsim::fuzz::AsText(data, size));

    const std::string first = OpenAndWrite(dir);
    const std::string second = OpenAndWrite(dir);
    if (first != second) __builtin_trap();
    return 0;
}
