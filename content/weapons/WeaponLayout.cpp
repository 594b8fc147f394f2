#include "content/weapons/WeaponLayout.h"

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace content {

namespace {

std::optional<engine::Vector2> PointOf(const engine::Json& node) {
    if (!node.isArray() || node.size() != 2 || !node[std::size_t{0}].isNumber() || !node[1].isNumber())
        return std::nullopt;
    return engine::Vector2{node[std::size_t{0}].asFloat(), node[1].asFloat()};
}

}  // namespace

std::optional<WeaponLayout> FindWeaponLayout(const std::string& gunId) {
    const std::optional<engine::Json> manifest = engine::Resources::LoadJson("manifest");
    if (!manifest) return std::nullopt;
    const engine::Json weapons = (*manifest)["weapons"];
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const engine::Json entry = weapons[i];
        if (entry["id"].asString() != gunId) continue;
        const std::optional<engine::Vector2> muzzle = PointOf(entry["muzzle"]);
        if (!muzzle) return std::nullopt;
        return WeaponLayout{gunId, entry["picture"].asString(), *muzzle, PointOf(entry["ejection"]),
                            entry["suppressed"].isBool() && entry["suppressed"].asBool()};
    }
    return std::nullopt;
}

}  // namespace content
