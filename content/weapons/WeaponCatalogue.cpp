#include "content/weapons/WeaponCatalogue.h"

#include <string>
#include <utility>

#include "content/weapons/ShotEffects.h"
#include "content/weapons/WeaponLayout.h"
#include "content/weapons/WeaponTemplates.h"
#include "data/DataController.h"
#include "engine/resources/Resources.h"

namespace content {

namespace {

// The pictures the weapon shows in hand: the parts of its rig where the manifest lays it out,
// else its picture in hand.
std::vector<std::string> PicturesInHand(const std::string& gunId) {
    const std::optional<WeaponLayout> layout = FindWeaponLayout(gunId);
    if (!layout || layout->frame.empty()) return {HandPictureOf(gunId)};
    std::vector<std::string> pictures{layout->frame};
    if (!layout->shadow.empty()) pictures.push_back(layout->shadow);
    for (const WeaponPart& part : layout->parts)
        pictures.push_back(part.picture);
    return pictures;
}

// One record and its template into the list.
// `effects`: the pictures its shot shows, which come with those in hand.
void Add(WeaponList& list, std::unique_ptr<engine::GameObject> made, game::UnitInfo info,
         const std::vector<std::string>& effects = {}) {
    info.iconUnit = engine::Resources::LoadSprite("Textures/Guns/" + info.gunId + "_icon");
    info.handPictures = PicturesInHand(info.gunId);
    info.handPictures.insert(info.handPictures.end(), effects.begin(), effects.end());
    info.UnitPrefab = made.get();
    list.infos.push_back(std::make_shared<game::UnitInfo>(std::move(info)));
    list.templates.push_back(std::move(made));
}

}  // namespace

WeaponList BuildSpecialWeapons() {
    using namespace families;
    const std::pair<const char*, const FirearmFamily*> weapons[] = {
        {"special_1", &Pistol},     {"special_2", &Pistol},     {"special_3", &Automatic},
        {"special_4", &Revolver},   {"special_5", &Revolver},   {"special_6", &Automatic},
        {"special_7", &Automatic},  {"special_8", &Rifle},      {"special_9", &Rifle},
        {"special_10", &Precision}, {"special_11", &Shotgun},   {"special_12", &Shotgun},
        {"special_13", &Shotgun},   {"special_14", &Energy},    {"special_15", &Energy},
        {"special_16", &Precision}, {"special_17", &Pistol},    {"special_18", &Revolver},
        {"special_19", &Shotgun},   {"special_20", &Automatic}, {"special_21", &Precision},
        {"special_22", &Rifle},     {"special_23", &Energy},    {"special_24", &Energy},
        {"special_25", &Heavy},     {"special_26", &Revolver},  {"special_27", &Precision},
        {"special_28", &Precision}, {"special_29", &Pistol},    {"special_30", &Heavy},
    };
    WeaponList list;
    for (const auto& [gunId, family] : weapons) {
        game::UnitInfo info;
        info.gunId = gunId;
        info.delayShoot = family->shotInterval;
        info.gunSoundName = "Sounds/Guns/" + info.gunId + "_shot";
        auto weapon = BuildFirearm(gunId, *family);
        Add(list, std::move(weapon), std::move(info), ShotEffects::PicturesOf(*family));
    }
    return list;
}

WeaponList BuildStunWeapons() {
    const auto catalogue = game::DataController::Instance().GunInfo().GetRecordGunInfo();
    WeaponList list;
    for (int number = 1; number <= 8; ++number) {
        game::UnitInfo info;
        info.gunId = "stun_" + std::to_string(number);
        auto entry = catalogue.find(info.gunId);
        info.bulletTape = entry == catalogue.end() ? 0 : entry->second.bulletTape;
        info.gunSoundName = "Sounds/Guns/" + info.gunId + "_crackle";
        // Built before the call: the record is moved into a parameter, and parameters may
        // be made in any order.
        auto weapon = BuildStunGun(info.gunId);
        Add(list, std::move(weapon), std::move(info));
    }
    return list;
}

}  // namespace content
