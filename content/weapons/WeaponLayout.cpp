/*
 * Turns a weapon's entry in the manifest into a WeaponLayout. FindWeaponLayout searches the
 * entries in order and reads the first match through PointOf and RectOf, which give nothing for a
 * malformed value. The caller of these two decides what that means: no layout at all, a default,
 * or a rig without its parts.
 */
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

// Exactly four numbers, or nothing; their signs and sizes are not checked.
std::optional<engine::Rect> RectOf(const engine::Json& node) {
    if (!node.isArray() || node.size() != 4) return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!node[i].isNumber()) return std::nullopt;
    }
    return engine::Rect{node[std::size_t{0}].asFloat(), node[1].asFloat(), node[2].asFloat(),
                        node[3].asFloat()};
}

}  // namespace

// Finds turned pictures too, under names such as "cylinder_turn_1". The pointer goes into `parts`,
// so it lasts only until that vector changes or its layout is gone.
const WeaponPart* WeaponLayout::Part(const std::string& name) const {
    for (const WeaponPart& part : parts) {
        if (part.name == name) return &part;
    }
    return nullptr;
}

std::optional<WeaponLayout> FindWeaponLayout(const std::string& gunId) {
    const std::optional<engine::Json> manifest = engine::Resources::LoadJson("manifest");
    if (!manifest) return std::nullopt;
    const engine::Json weapons = (*manifest)["weapons"];
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const engine::Json entry = weapons[i];
        if (entry["id"].asString() != gunId) continue;
        const std::optional<engine::Vector2> muzzle = PointOf(entry["muzzle"]);
        const std::optional<engine::Vector2> size = PointOf(entry["size"]);
        // Without a muzzle or a size there is no layout, and a later entry with the same id is not
        // tried.
        if (!muzzle || !size) return std::nullopt;
        WeaponLayout layout;
        layout.id = gunId;
        layout.picture = entry["picture"].asString();
        layout.size = *size;
        layout.muzzle = *muzzle;
        layout.ejection = PointOf(entry["ejection"]);
        const engine::Rect whole{0, 0, size->x, size->y};
        layout.frame = entry["frame"].asString();
        // A missing or malformed rectangle falls back to the whole picture: for a size of 1024 by
        // 512 that is {0, 0, 1024, 512}.
        layout.frameRect = RectOf(entry["frame_rect"]).value_or(whole);
        layout.shadow = entry["shadow"].asString();
        layout.shadowRect = RectOf(entry["shadow_rect"]).value_or(whole);
        layout.action = PointOf(entry["action"]);
        layout.suppressed = entry["suppressed"].isBool() && entry["suppressed"].asBool();
        const engine::Json parts = entry["parts"];
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const engine::Json part = parts[p];
            const std::optional<engine::Rect> rect = RectOf(part["rect"]);
            const std::optional<engine::Vector2> pivot = PointOf(part["pivot"]);
            // A part that cannot be placed is left out; the frame alone would miss it, so then
            // the whole picture in hand is shown instead.
            if (!rect || !pivot || part["picture"].asString().empty()) {
                // Parts read earlier go as well, while muzzle, size and the other points stay, so
                // the layout is still returned. The empty frame is what tells PicturesInHand to
                // use the hand picture.
                layout.frame.clear();
                layout.parts.clear();
                break;
            }
            const std::string name = part["name"].asString();
            layout.parts.push_back({name, part["picture"].asString(), *rect, *pivot, part["behind"].asBool(), {}});
            const engine::Json turns = part["turns"];
            for (std::size_t t = 0; t < turns.size(); ++t) {
                // Skipped pictures keep their number: with the second of three empty, the names
                // end in "_turn_1" and "_turn_3".
                if (turns[t].asString().empty()) continue;
                // The last entry is the part itself or its previous turned picture, which copied
                // the same flag, so all of them lie on the same side of the frame. Rectangle and
                // pivot are shared too, so the pictures can take each other's place.
                layout.parts.push_back({name + "_turn_" + std::to_string(t + 1), turns[t].asString(), *rect, *pivot,
                                        layout.parts.back().behind, name});
            }
        }
        return layout;
    }
    return std::nullopt;
}

}  // namespace content
