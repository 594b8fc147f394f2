/*
 * Reads the "entries" array of a JSON document and turns each element into one item and one
 * weight, kept in two parallel lists.
 */
#include "content/screens/CrossTrafficEntries.h"

#include "content/ui/Widgets.h"
#include "engine/resources/JsonResources.h"
#include "engine/resources/Resources.h"

namespace content {

CrossTrafficEntries LoadCrossTrafficEntries() {
    CrossTrafficEntries entries;
    const std::optional<engine::Json> document = engine::Resources::LoadJson("CrossTraffic/cross_traffic");
    if (!document) return entries;
    for (const engine::Json& entry : (*document)["entries"].elements()) {
        entries.items.push_back(game::CrossTrafficInfo{
            entry["ctID"].asInt(),
            SpriteNamed(entry["ctBannerSprite"].asString()),
            SpriteNamed(entry["ctSquareSprite"].asString()),
            entry["ctLink"].asString(),
        });
        // Pushed in the same pass as the item, because the two lists are matched by index alone.
        entries.rates.push_back(entry["weight"].asInt());
    }
    return entries;
}

}  // namespace content
