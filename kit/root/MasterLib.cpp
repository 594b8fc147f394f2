/*
 * Starts the kit's child libraries, one after another or all in one pass, and calls a single
 * callback at the end. Awake has to run before InitChildLib, because both ways read the library
 * list from the parent it finds. Completion callbacks may come from other threads, so they touch
 * only shared state, and the master goes on from a posted task or a per-frame coroutine.
 */
#include "kit/root/MasterLib.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/Debug.h"
#include "kit/root/ErrorText.h"
#include "kit/root/IChildLib.h"
#include "kit/root/ZELK3rdLib.h"

namespace ZELK {

void MasterLib::Awake() {
    brasq3RdLib = GetComponentInParent<ZELK3rdLib>();
}

void MasterLib::OnDestroy() {
    // A completion task already posted still holds _handoff; the null owner makes it do nothing
    // instead of calling StartNext on a destroyed object.
    _handoff->owner = nullptr;
}

void MasterLib::InitChildLib(std::function<void()> onAllInitDone) {
    _onAllInitDone = std::move(onAllInitDone);
    _handoff->engine = &engine::Engine::Current();
    _handoff->owner = this;
    if (_isInitByOrder) {
        InitByOrder();
    } else {
        InitAtOnce();
    }
}

void MasterLib::InitByOrder() {
    _queue.clear();
    // An entry without a child library has nothing to start and is left out.
    for (const auto& entry : brasq3RdLib->ChildLibs()) {
        if (!entry) continue;
        if (auto* library = dynamic_cast<engine::Component*>(entry->GetComponent<IChildLib>())) {
            _queue.emplace_back(library);
        }
    }
    StartNext();
}

// Starts one library and leaves the next to that library's completion callback. An empty queue,
// even on the first call, goes straight to the final callback.
void MasterLib::StartNext() {
    if (_queue.empty()) {
        if (_onAllInitDone) _onAllInitDone();
        return;
    }
    auto* library = dynamic_cast<IChildLib*>(_queue.front().get());
    _queue.pop_front();
    if (library == nullptr)
        throw engine::MissingReferenceError("a child library was destroyed before its start");
    library->Init([handoff = _handoff] {
        handoff->engine->Post([handoff] {
            if (handoff->owner != nullptr) handoff->owner->StartNext();
        });
    });
}

void MasterLib::InitAtOnce() {
    for (const auto& entry : brasq3RdLib->ChildLibs()) {
        if (!entry) continue;
        auto* library = entry->GetComponent<IChildLib>();
        if (library == nullptr) continue;
        try {
            library->Init([done = _doneLib, object = entry.get()] {
                std::lock_guard guard(done->lock);
                done->objects.push_back(object);
            });
        } catch (...) {
            game::Debug::LogError("==> Init child lib " + entry->name() + " error: " + CurrentErrorText() +
                                  " <==");
        }
    }
    StartCoroutine(WaitAllDone());
}

engine::Coroutine MasterLib::WaitAllDone() {
    // At least one frame passes before the first count, so the final callback never runs inside
    // InitChildLib.
    do {
        co_await engine::NextFrame{};
    } while (DoneCount() != brasq3RdLib->ChildLibs().size());
    if (_onAllInitDone) _onAllInitDone();
}

std::size_t MasterLib::DoneCount() const {
    std::lock_guard guard(_doneLib->lock);
    return _doneLib->objects.size();
}

}  // namespace ZELK
