#pragma once
// MasterLib: starts the kit's child libraries (the entries of the kit root's ChildLibs), on a
// child object of the kit root.
//
//   ordered   one after another: the next library starts only once the previous one has
//             reported done; the last report runs onAllInitDone
//   parallel  all at once; onAllInitDone runs in the first frame that finds every library
//             reported done, so a library whose Init throws (logged) keeps it from running
//
// Libraries may report done from any thread. Ordered mode hands the next start, and
// onAllInitDone, to the main thread, since a library's Init uses the engine; parallel mode
// only counts the report, under a lock, and the frame check runs on the main thread.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}

namespace ZELK {

class ZELK3rdLib;

class MasterLib : public engine::Component {
  public:
    // Finds the kit root on this object or its ancestors.
    void Awake() override;
    void OnDestroy() override;

    // Starts every child library; onAllInitDone (may be empty) runs once all have reported.
    void InitChildLib(std::function<void()> onAllInitDone);

    void setInitByOrder(bool isInitByOrder) { _isInitByOrder = isInitByOrder; }

  private:
    // What the done callbacks hold; they may run on another thread and outlive this component,
    // so it carries no engine references. Both fields are written on the main thread only.
    struct Handoff {
        engine::Engine* engine = nullptr;
        MasterLib* owner = nullptr;
    };
    // The entry objects that reported done in parallel mode, by identity only.
    struct DoneLibs {
        std::mutex lock;
        std::vector<const engine::GameObject*> objects;
    };

    void InitByOrder();
    void InitAtOnce();
    void StartNext();
    engine::Coroutine WaitAllDone();
    std::size_t DoneCount() const;

    engine::Ref<ZELK3rdLib> brasq3RdLib;
    bool _isInitByOrder = false;
    std::shared_ptr<DoneLibs> _doneLib = std::make_shared<DoneLibs>();
    std::shared_ptr<Handoff> _handoff = std::make_shared<Handoff>();
    // Ordered mode: the libraries still to start.
    std::deque<engine::Ref<engine::Component>> _queue;
    std::function<void()> _onAllInitDone;
};

}  // namespace ZELK
