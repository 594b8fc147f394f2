#pragma once
// TextAsset: the text of a shipped text resource.
#include <string>

namespace engine {

struct TextAsset {
    // The file name without folder or extension: "data_guns_info" for
    // "Data/GunInfo/data_guns_info".
    std::string name;
    std::string text;
};

}  // namespace engine
