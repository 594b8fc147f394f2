/*
 * Fills a WeaponList with one record and one template per weapon. The special weapons take their
 * ids and families from a table, the stun guns take theirs from a running number. Both kinds first
 * fill a UnitInfo and build the template, then meet in Add, which works out the icon and pictures
 * from the gunId and appends to both vectors. The whole-list builders only repeat the
 * one-at-a-time functions, so both ways give the same order.
 */
#include "content/weapons/WeaponCatalogue.h"

#include <iterator>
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
    // An empty frame counts as no rig, also when the layout has been found: the list then holds
    // the one hand picture.
    if (!layout || layout->frame.empty()) return {HandPictureOf(gunId)};
    std::vector<std::string> pictures{layout->frame};
    if (!layout->shadow.empty()) pictures.push_back(layout->shadow);
    // Turned pictures are entries of `parts` too, so they are listed along with the parts they
    // belong to.
    for (const WeaponPart& part : layout->parts)
        pictures.push_back(part.picture);
    return pictures;
}

// One record and its template into the list.
// `effects`: the pictures its shot shows, which come with those in hand.
void Add(WeaponList& list, std::unique_ptr<engine::GameObject> made, game::UnitInfo info,
         const std::vector<std::string>& effects = {}) {
    // The gunId must be set by now: the icon path and the hand pictures are both derived from it.
    info.iconUnit = engine::Resources::LoadSprite("Textures/Guns/" + info.gunId + "_icon");
    info.handPictures = PicturesInHand(info.gunId);
    info.handPictures.insert(info.handPictures.end(), effects.begin(), effects.end());
    // A plain pointer, taken before `made` is moved below. The move hands over ownership but
    // leaves the object where it is, so the pointer holds as long as the list keeps the template.
    info.UnitPrefab = made.get();
    list.infos.push_back(std::make_shared<game::UnitInfo>(std::move(info)));
    list.templates.push_back(std::move(made));
}

}  // namespace

namespace {

struct SpecialWeapon {
    const char* gunId;
    const FirearmFamily* family;
};

// The order here is the order of the list, and a row's position is the index AddSpecialWeapon
// takes: index 0 is "special_1", index 29 "special_30".
constexpr SpecialWeapon kSpecialWeapons[] = {
    {"special_1", &families::Pistol},     {"special_2", &families::Pistol},
    {"special_3", &families::Automatic},  {"special_4", &families::Revolver},
    {"special_5", &families::Revolver},   {"special_6", &families::Automatic},
    {"special_7", &families::Automatic},  {"special_8", &families::Rifle},
    {"special_9", &families::Rifle},      {"special_10", &families::Precision},
    {"special_11", &families::Shotgun},   {"special_12", &families::Shotgun},
    {"special_13", &families::Shotgun},   {"special_14", &families::Energy},
    {"special_15", &families::Energy},    {"special_16", &families::Precision},
    {"special_17", &families::Pistol},    {"special_18", &families::Revolver},
    {"special_19", &families::Shotgun},   {"special_20", &families::Automatic},
    {"special_21", &families::Precision}, {"special_22", &families::Rifle},
    {"special_23", &families::Energy},    {"special_24", &families::Energy},
    {"special_25", &families::Heavy},     {"special_26", &families::Revolver},
    {"special_27", &families::Precision}, {"special_28", &families::Precision},
    {"special_29", &families::Pistol},    {"special_30", &families::Heavy},
};
constexpr std::size_t kStunWeapons = 8;

}  // namespace

std::size_t SpecialWeaponCount() {
    return std::size(kSpecialWeapons);
}

void AddSpecialWeapon(WeaponList& list, std::size_t index) {
    // The index is not checked, so it must be below SpecialWeaponCount().
    const auto& [gunId, family] = kSpecialWeapons[index];
    game::UnitInfo info;
    info.gunId = gunId;
    info.delayShoot = family->shotInterval;
    info.gunSoundName = "Sounds/Guns/" + info.gunId + "_shot";
    auto weapon = BuildFirearm(gunId, *family);
    Add(list, std::move(weapon), std::move(info), ShotEffects::PicturesOf(*family));
}

std::size_t StunWeaponCount() {
    return kStunWeapons;
}

void AddStunWeapon(WeaponList& list, std::size_t index) {
    const auto& catalogue = game::DataController::Instance().GunInfo().GetRecordGunInfo();
    game::UnitInfo info;
    // Ids count from 1 and indices from 0: index 0 gives "stun_1", index 7 "stun_8".
    info.gunId = "stun_" + std::to_string(index + 1);
    auto entry = catalogue.find(info.gunId);
    // A gun the catalogue does not list still gets its record, with a bulletTape of 0.
    info.bulletTape = entry == catalogue.end() ? 0 : entry->second.bulletTape;
    info.gunSoundName = "Sounds/Guns/" + info.gunId + "_crackle";
    // Built before the call: the record is moved into a parameter, and parameters may
    // be made in any order.
    auto weapon = BuildStunGun(info.gunId);
    Add(list, std::move(weapon), std::move(info));
}

WeaponList BuildSpecialWeapons() {
    WeaponList list;
    for (std::size_t i = 0; i < SpecialWeaponCount(); ++i)
        AddSpecialWeapon(list, i);
    return list;
}

WeaponList BuildStunWeapons() {
    WeaponList list;
    for (std::size_t i = 0; i < StunWeaponCount(); ++i)
        AddStunWeapon(list, i);
    return list;
}

}  // namespace content
