/*
 * Gathers a snapshot of the running app as JSON text, looking the objects up afresh on each call
 * so that no pointer to a scene object is kept between calls. The only state held is the log:
 * Write appends to a bounded queue and counts what falls off its front, and State uses that count
 * to turn a caller's run-wide line number into a place in the queue. Control and the ad's close
 * button share one helper for position and reachability.
 */
#include "hosts/web/PageProbe.h"

#include <nlohmann/json.hpp>

#include "data/UserDatas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/LogEntry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "gameplay/GameManager.h"
#include "gameplay/Gun.h"
#include "hosts/session/LocalServices.h"
#include "platform/admediation/LocalAdOverlay.h"

namespace hosts {

namespace {

// Whether a finger on that point would land on the object (or inside it), not on something above.
bool TapReaches(engine::GameObject* object, engine::Vector2 point) {
    auto hits = engine::Engine::Current().Service<engine::EventSystem>().RaycastAll(point);
    if (hits.empty()) return false;
    // Climbs from the topmost hit through its parents, so a hit on a button's label counts as the
    // button, while a hit on an unrelated object above it does not.
    for (engine::Transform* at = hits.front().gameObject->transform(); at; at = at->parent()) {
        if (at->gameObject() == object) return true;
    }
    return false;
}

nlohmann::json Placement(engine::GameObject* object) {
    // The null returned here becomes the JSON text "null" in Control, so an unknown name gives a
    // valid answer.
    if (!object || !object->GetComponent<engine::RectTransform>()) return nullptr;
    const engine::Rect rect = engine::Layout::ScreenRect(*object->transform());
    const engine::Vector2 centre = rect.Centre();
    return {{"x", centre.x},
            {"y", centre.y},
            {"width", rect.width},
            {"height", rect.height},
            {"reachable", TapReaches(object, centre)}};
}

}  // namespace

void PageProbe::Write(const engine::LogEntry& entry) {
    _lines.push_back(engine::FormatLogLine(entry));
    // Each call adds one line, so dropping one is enough to hold the limit.
    if (_lines.size() > kKeptLines) {
        _lines.pop_front();
        ++_dropped;
    }
}

std::string PageProbe::Control(const std::string& name) {
    return Placement(engine::GameObject::Find(name)).dump();
}

std::string PageProbe::State(std::size_t fromLine) const {
    nlohmann::json state = {{"gun", nullptr},
                            {"bullets", nullptr},
                            {"unlocked", nlohmann::json::array()},
                            {"ad", false},
                            {"adClose", nullptr}};
    // Found, never made: the managers' Instance() would make one before its scene does.
    if (auto* manager = engine::FindObjectOfType<game::GameManager>(); manager && manager->gunUnit) {
        state["gun"] = manager->gunUnit->mainInfoUnit.gunId;
        // A unit in hand that is not a Gun still reports its id, and its bullets stay null.
        if (auto* gun = dynamic_cast<game::Gun*>(manager->gunUnit.get()))
            state["bullets"] = gun->bulletCurrent;
    }
    if (auto* user = engine::FindObjectOfType<game::UserDatas>()) state["unlocked"] = user->UnlockedList();
    if (platform::LocalAdOverlay* ad = ShownFullScreenAd()) {
        state["ad"] = true;
        engine::Button* close = ad->closeControl();
        // While the close button is inactive, "ad" is true and "adClose" stays null.
        if (close && close->gameObject()->activeInHierarchy())
            state["adClose"] = Placement(close->gameObject());
    }
    // The loading bar while the loading screen shows (0 to 100), else null.
    state["loading"] = nullptr;
    if (engine::GameObject* popUp = engine::GameObject::Find("_loadingPopUp"))
        if (auto* bar = popUp->GetComponentInChildren<engine::Slider>()) state["loading"] = bar->value();
    // The bytes of the module's memory, which grows and is never given back.
    state["memory"] = __builtin_wasm_memory_size(0) * 65536;
    // Counts every line written in the run, so a caller can pass it back as the next `fromLine` to
    // get only newer lines.
    state["lines"] = _dropped + _lines.size();
    nlohmann::json log = nlohmann::json::array();
    // The comparison comes before the subtraction because both values are unsigned. With 450 lines
    // written, 50 are dropped: `fromLine` 430 starts at index 380 and gives 20 lines, 10 starts at
    // 0 and gives the 400 kept, and 450 gives none.
    for (std::size_t i = fromLine > _dropped ? fromLine - _dropped : 0; i < _lines.size(); ++i)
        log.push_back(_lines[i]);
    state["log"] = std::move(log);
    return state.dump();
}

}  // namespace hosts
