/*
 * Carries out script commands by feeding the input system and then advancing the session, so that
 * the app handles each input before the next command runs. Named targets are first turned into a
 * point on the screen, and Tap presses there. _pointer and _pressed carry the pointer's place and
 * state from one command to the next, which is what lets press, move, hold and release combine. A
 * command that cannot be carried out throws with its line number, leaving the effects of earlier
 * commands in place.
 */
#include "hosts/session/ScriptRunner.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "hosts/session/LocalServices.h"
#include "platform/admediation/LocalAdOverlay.h"
#include "screens/RecycledGunList.h"

namespace hosts {

namespace {
engine::InputSystem& input() {
    return engine::Engine::Current().Service<engine::InputSystem>();
}

// The first object of that name that a person could see, searching every live scene.
engine::GameObject* FindShown(const std::string& name) {
    return engine::GameObject::Find(name);
}
}  // namespace

ScriptRunner::ScriptRunner(AppSession& session, Echo echo, Screenshot screenshot)
    : _session(session), _echo(std::move(echo)), _screenshot(std::move(screenshot)) {}

void ScriptRunner::Run(const Script& script) {
    for (const auto& command : script.commands())
        Execute(command);
}

// Expects a command made by Script::Parse: arguments are indexed here without checking how many
// there are.
void ScriptRunner::Execute(const ScriptCommand& command) {
    const std::string& verb = command.verb;
    // Echoed before it runs, so when a command throws, the last line echoed is the one that
    // failed.
    if (_echo) {
        std::string line = "> " + verb;
        for (const auto& arg : command.args)
            line.append(" ").append(arg);
        _echo(line + '\n');
    }
    if (verb == "wait") {
        _session.Advance(command.number);
    } else if (verb == "click") {
        Tap(CentreOfControl(command.args[0], command.line));
    } else if (verb == "click-gun") {
        Tap(CentreOfGunEntry(command.args[0], command.line));
    } else if (verb == "press") {
        // Remembered so that a later hold without a press goes down at this place.
        _pointer = {command.x, command.y};
        input().PointerDown(command.x, command.y);
        _pressed = true;
        _session.Advance(AppSession::kFrame);
    } else if (verb == "move") {
        _pointer = {command.x, command.y};
        input().PointerMove(command.x, command.y);
        _session.Advance(AppSession::kFrame);
    } else if (verb == "release") {
        input().PointerUp();
        _pressed = false;
        _session.Advance(AppSession::kFrame);
    } else if (verb == "hold") {
        // Presses only if the pointer is up, so "press 100 200" then "hold 2" is one long press.
        // The pointer stays down afterwards until a release or a tap.
        if (!_pressed) {
            input().PointerDown(_pointer.x, _pointer.y);
            _pressed = true;
        }
        _session.Advance(command.number);
    } else if (verb == "shake") {
        input().SetAcceleration(0, 4, 0);
        _session.Advance(AppSession::kFrame);
        // Without this second reading the shake's value would stay set for the commands that
        // follow.
        input().SetAcceleration(0, -1, 0);
        _session.Advance(AppSession::kFrame);
    } else if (verb == "back") {
        // The back key (Escape; a phone's back) pressed for one frame.
        input().KeyDown(engine::KeyCode::Escape);
        _session.Advance(AppSession::kFrame);
        input().KeyUp(engine::KeyCode::Escape);
        _session.Advance(AppSession::kFrame);
    } else if (verb == "offline" || verb == "online") {
        // Both verbs set an override: "online" forces a local network connection and does not go
        // back to the machine's own reachability.
        engine::Application::SetReachabilityOverride(
            verb == "offline" ? engine::NetworkReachability::NotReachable
                              : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        _session.Advance(AppSession::kFrame);
    } else if (verb == "background" || verb == "foreground") {
        SetAppForeground(verb == "foreground");
        _session.Advance(AppSession::kFrame);
    } else if (verb == "ads") {
        SetAdFill(command.args[1] == "on");
    } else if (verb == "ad-close" || verb == "ad-click") {
        platform::LocalAdOverlay* ad = ShownFullScreenAd();
        if (!ad) throw ScriptError(command.line, "no full-screen ad is shown");
        engine::Button* close = ad->closeControl();
        if (verb == "ad-close") {
            // The button may be missing, or present but not yet active; either way a tap would not
            // close the ad.
            if (!close || !close->gameObject()->activeInHierarchy()) {
                throw ScriptError(command.line, "the ad shown cannot be closed yet");
            }
            Tap(engine::Layout::ScreenRect(*close->transform()).Centre());
        } else {
            // The ad's picture fills the overlay; its middle is a tap on the ad.
            Tap(engine::Layout::ScreenRect(*ad->transform()).Centre());
        }
    } else if (verb == "screenshot") {
        if (!_screenshot)
            throw ScriptError(command.line, "screenshots need the desktop host, which this build lacks");
        // Rethrown as a ScriptError so that a failed screenshot is reported with its script line
        // too.
        try {
            _screenshot(command.args[0]);
        } catch (const std::exception& error) {
            throw ScriptError(command.line, std::string("no screenshot: ") + error.what());
        }
    } else {
        // Every verb in the parser's table has a branch above, so only a command built by hand, or
        // a verb added to the table alone, gets here.
        throw ScriptError(command.line, "'" + verb + "' is not available in this build");
    }
}

// Leaves _pointer at the tapped point, so a hold after a click presses the same spot.
void ScriptRunner::Tap(engine::Vector2 point) {
    _pointer = point;
    input().PointerDown(point.x, point.y);
    input().PointerUp();
    // The input system gives the press and the release a frame each.
    _session.Advance(2 * AppSession::kFrame);
    _pressed = false;
}

// On failure the message lists the names of the buttons found, to help correct the script.
engine::Vector2 ScriptRunner::CentreOfControl(const std::string& name, int line) const {
    engine::GameObject* control = FindShown(name);
    if (!control) {
        std::string shown;
        for (auto* button : engine::FindObjectsOfType<engine::Button>())
            shown += " " + button->name();
        throw ScriptError(
            line, "no shown control is named '" + name + "'; shown now:" + (shown.empty() ? " none" : shown));
    }
    if (!control->GetComponent<engine::RectTransform>()) {
        throw ScriptError(line, "'" + name + "' is not an on-screen control");
    }
    return engine::Layout::ScreenRect(*control->transform()).Centre();
}

engine::Vector2 ScriptRunner::CentreOfGunEntry(const std::string& gunId, int line) const {
    // List entries are named after the weapon they show.
    const std::string name = "item_" + gunId;
    // A list makes entries only for the rows near its view: it scrolls to the weapon first.
    if (!FindShown(name)) game::RecycledGunList::RevealAnywhere(gunId);
    // Throws if the entry is still missing after the reveal, so the lookup below finds it.
    const engine::Vector2 centre = CentreOfControl(name, line);
    engine::GameObject* entry = FindShown(name);
    auto* list = entry->GetComponentInParent<engine::ScrollRect>();
    // An entry outside a scrolling list needs no scrolling.
    if (!list || !list->content) return centre;
    // As a person would, scroll the list until the whole entry shows, then tap it.
    const engine::Transform& window = list->viewport ? *list->viewport.get() : *list->transform();
    const engine::Rect view = engine::Layout::ScreenRect(window);
    const engine::Rect shown = engine::Layout::ScreenRect(*list->content->transform());
    const engine::Rect item = engine::Layout::ScreenRect(*entry->transform());
    float move = 0;  // how far the content must go down the screen
    // An entry above the view is lined up with its top edge, one below with its bottom edge; one
    // already inside leaves `move` at 0.
    if (item.y < view.y) {
        move = view.y - item.y;
    } else if (item.yMax() > view.yMax()) {
        move = view.yMax() - item.yMax();
    }
    // The position runs from 1 at the top to 0 at the bottom. For a view from 100 to 500, content
    // 1000 high starting at 100 and an entry ending at 620, move is -120, scrolled 120 and range
    // 600, giving 1 - 120/600 = 0.8. Content no taller than the view has no range to divide by and
    // stays at 1.
    if (move != 0) {
        const float range = shown.height - view.height;
        const float scrolled = view.y - shown.y - move;
        list->setVerticalNormalizedPosition(range > 0 ? 1 - scrolled / range : 1);
    }
    // Measured again because the scroll moved the entry, so the earlier centre is out of date. An
    // entry taller than the view by more than the slack fails the check below.
    const engine::Rect now = engine::Layout::ScreenRect(*entry->transform());
    constexpr float kSlack = 0.5f;
    if (now.y < view.y - kSlack || now.yMax() > view.yMax() + kSlack) {
        throw ScriptError(line, "'" + name + "' cannot be scrolled into view in its list");
    }
    return now.Centre();
}

}  // namespace hosts
