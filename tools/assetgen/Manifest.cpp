/*
 * Collects records of generated art and sound and writes them out as one JSON manifest. Pictures
 * and sounds go to disk as they are added, leaving just their names and measurements in memory,
 * while weapons and stun guns are kept whole. Write then turns the lists into JSON in the order
 * they were added, so it has to come after the last Add call for the manifest to be complete.
 */
#include "tools/assetgen/Manifest.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

namespace assetgen {

namespace {

// A point to a tenth of a pixel, so that the text stays short and the same on every build.
nlohmann::ordered_json Point(Vec2 p) {
    // Rounding is done in double because a float such as 12.3f, widened for JSON, would print as
    // 12.300000190734863. Here 12.34 becomes 123.4, then 123, then 12.3.
    return {std::round(static_cast<double>(p.x) * 10.0) / 10.0,
            std::round(static_cast<double>(p.y) * 10.0) / 10.0};
}

}  // namespace

Manifest::Manifest(std::string root) : root_(std::move(root)) {}

void Manifest::AddWeapon(Weapon weapon) {
    weapons_.push_back(std::move(weapon));
}

void Manifest::AddStunGun(StunGun stunGun) {
    stunGuns_.push_back(std::move(stunGun));
}

// The name serves as both the file's stem under the root and the manifest entry, so adding it
// twice writes to the same path and lists it twice.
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
    // Starting from an explicit array makes an empty list come out as [] instead of null.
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
    doc["weapons"] = nlohmann::ordered_json::array();
    for (const Weapon& w : weapons_) {
        nlohmann::ordered_json entry{
            {"id", w.id}, {"picture", w.picture}, {"size", {w.width, w.height}}, {"muzzle", Point(w.muzzle)}};
        // Optional keys are left out when they have no value, so a reader must take a missing key
        // as "none".
        if (w.ejection) entry["ejection"] = Point(*w.ejection);
        if (w.suppressed) entry["suppressed"] = true;
        if (w.action) {
            // Kept to thousandths, finer than Point's tenths: 0.12345 is written as 0.123.
            entry["action"] = {std::round(static_cast<double>(w.action->x) * 1000.0) / 1000.0,
                               std::round(static_cast<double>(w.action->y) * 1000.0) / 1000.0};
        }
        // Boxes are written as left, top, width and height, not as two corners.
        auto rect = [](const Box& b) { return nlohmann::ordered_json{b.x0, b.y0, b.width(), b.height()}; };
        if (!w.frame.empty()) {
            entry["frame"] = w.frame;
            // The rectangle depends on its picture: without a frame name it is not written, even
            // if it is set.
            if (!w.frameRect.empty()) entry["frame_rect"] = rect(w.frameRect);
        }
        if (!w.shadow.empty()) {
            entry["shadow"] = w.shadow;
            if (!w.shadowRect.empty()) entry["shadow_rect"] = rect(w.shadowRect);
        }
        // Unlike the optional keys, this one is present even for a weapon with no parts.
        entry["parts"] = nlohmann::ordered_json::array();
        for (const Part& part : w.parts) {
            nlohmann::ordered_json placed{{"name", part.name},
                                          {"picture", part.picture},
                                          {"rect", rect(part.rect)},
                                          {"pivot", Point(part.pivot)},
                                          {"behind", part.behind}};
            if (!part.turns.empty()) placed["turns"] = part.turns;
            entry["parts"].push_back(std::move(placed));
        }
        doc["weapons"].push_back(std::move(entry));
    }
    doc["stunGuns"] = nlohmann::ordered_json::array();
    for (const StunGun& s : stunGuns_) {
        doc["stunGuns"].push_back({{"id", s.id},
                                   {"picture", s.picture},
                                   {"electrodes", {Point(s.electrodes[0]), Point(s.electrodes[1])}}});
    }
    std::ofstream out(root_ + "/manifest.json");
    // Catches a file that could not be opened, for instance because the root folder does not
    // exist; opening does not create folders.
    if (!out) throw std::runtime_error("cannot write " + root_ + "/manifest.json");
    out << doc.dump(2) << "\n";
}

}  // namespace assetgen
