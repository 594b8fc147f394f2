#pragma once
// LongCatalogue: the app with a catalogue `times` as long as the shipped one, for measuring what
// the lists cost as the catalogue grows. Made before the launch, it writes a resource folder
// that comes first among the resource roots: a gun catalogue where each shipped weapon is
// followed further down by copies under new ids ("special_31", "stun_9"...), and an icon file
// of each copy's own, so every entry's picture is decoded and kept apart. Once the game manager
// has started, its weapon lists get the copies' records at their ends.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ScratchDir.h"
#include "engine/core/EngineService.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "gameplay/GameManager.h"

namespace bench {

class LongCatalogue {
  public:
    static constexpr int kSpecials = 30, kStuns = 8;

    explicit LongCatalogue(int times) : _times(times) {
        const std::vector<std::filesystem::path> shipped = engine::Resources::roots();
        nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(Find(shipped, "Data/GunInfo/data_guns_info.json")));
        nlohmann::json& records = catalogue.at("data");
        std::map<std::string, nlohmann::json> byId;
        for (const auto& record : records)
            byId[record.at("gunId").get<std::string>()] = record;
        for (auto [family, count] : {std::pair{"special", kSpecials}, std::pair{"stun", kStuns}}) {
            for (int number = count + 1; number <= count * times; ++number) {
                const std::string source = Id(family, (number - 1) % count + 1), copy = Id(family, number);
                std::filesystem::path icon = _dir.path() / ("Textures/Guns/" + copy + "_icon.png");
                std::filesystem::create_directories(icon.parent_path());
                std::filesystem::copy_file(Find(shipped, "Textures/Guns/" + source + "_icon.png"), icon);
                if (auto found = byId.find(source); found != byId.end()) {
                    nlohmann::json record = found->second;
                    record["gunId"] = copy;
                    record["gunName"] = record.value("gunName", "") + " " + std::to_string(number);
                    records.push_back(record);
                }
            }
        }
        std::filesystem::path file = _dir.path() / "Data/GunInfo/data_guns_info.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << catalogue.dump(2);
        std::vector<std::filesystem::path> roots = {_dir.path()};
        roots.insert(roots.end(), shipped.begin(), shipped.end());
        engine::Resources::SetRoots(roots);
    }
    ~LongCatalogue() { engine::Resources::ResetRoots(); }
    LongCatalogue(const LongCatalogue&) = delete;
    LongCatalogue& operator=(const LongCatalogue&) = delete;

    // Once the game manager has read the catalogue: both weapon lists `times` as long.
    // Answers whether it is done.
    bool Lengthen() {
        if (_done) return true;
        auto* manager = engine::FindObjectOfType<game::GameManager>();
        if (!manager || manager->gunSubInfoDict.empty()) return false;
        Append(manager->specialGunObjects, "special", kSpecials);
        Append(manager->stunGunObjects, "stun", kStuns);
        _done = true;
        return true;
    }

  private:
    static std::string Id(const char* family, int number) { return std::string(family) + "_" + std::to_string(number); }

    static std::filesystem::path Find(const std::vector<std::filesystem::path>& roots, const std::string& name) {
        for (const auto& root : roots) {
            if (std::filesystem::exists(root / name)) return root / name;
        }
        throw std::runtime_error("no shipped resource " + name);
    }

    void Append(std::vector<std::shared_ptr<game::UnitInfo>>& list, const char* family, int count) {
        std::map<std::string, std::shared_ptr<game::UnitInfo>> shipped;
        for (const auto& info : list) {
            if (info) shipped[info->gunId] = info;
        }
        for (int number = count + 1; number <= count * _times; ++number) {
            auto source = shipped.find(Id(family, (number - 1) % count + 1));
            if (source == shipped.end()) continue;
            auto copy = std::make_shared<game::UnitInfo>(*source->second);
            copy->gunId = Id(family, number);
            copy->iconUnit = engine::Resources::LoadSprite("Textures/Guns/" + copy->gunId + "_icon");
            list.push_back(std::move(copy));
        }
    }

    int _times;
    bool _done = false;
    ScratchDir _dir;
};

// Lengthens the lists at the start of the first frame after the game manager has started.
class LongCatalogueHook : public engine::EngineService {
  public:
    int order() const override { return std::numeric_limits<int>::min(); }
    void BeginFrame() override {
        if (catalogue) catalogue->Lengthen();
    }
    LongCatalogue* catalogue = nullptr;
};

}  // namespace bench
