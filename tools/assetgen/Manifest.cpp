/*
 * Each Add call writes its file first and records an entry second, so a picture whose writing
 * throws gets no entry. Write turns the entries into manifest.json in the order they were added,
 * so it belongs after the last Add call.
 */
#include "tools/assetgen/Manifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace assetgen {

Manifest::Manifest(std::string root) : root_(std::move(root)) {}

void Manifest::AddPicture(const std::string& name, const Raster& picture) {
    picture.WritePng(root_ + "/" + name + ".png");
    pictures_.push_back({name, picture.width(), picture.height()});
}

void Manifest::AddSound(const std::string& name, const Wave& sound, bool loops) {
    sound.WriteWav(root_ + "/" + name + ".wav");
    sounds_.push_back({name, sound.size(), loops});
}

void Manifest::Write() const {
    nlohmann::ordered_json doc;
    // Setting an empty array first makes a manifest without pictures hold [] instead of lacking
    // the key.
    doc["pictures"] = nlohmann::ordered_json::array();
    for (const Picture& p : pictures_) {
        doc["pictures"].push_back(
            {{"name", p.name}, {"file", p.name + ".png"}, {"width", p.width}, {"height", p.height}});
    }
    doc["sounds"] = nlohmann::ordered_json::array();
    for (const Sound& s : sounds_) {
        doc["sounds"].push_back({{"name", s.name},
                                 {"file", s.name + ".wav"},
                                 {"rate", Wave::kRate},
                                 {"channels", 1},
                                 {"bits", 16},
                                 {"samples", s.samples},
                                 {"loops", s.loops}});
    }
    // An std::ofstream creates no folders, so the root has to exist by now or the next line
    // throws.
    std::ofstream out(root_ + "/manifest.json");
    if (!out) throw std::runtime_error("cannot write " + root_ + "/manifest.json");
    out << doc.dump(2) << "\n";
}

}  // namespace assetgen
