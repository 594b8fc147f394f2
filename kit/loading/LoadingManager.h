#pragma once
// LoadingManager: the start-up loading screen. Its bar fills at a steady pace, covering its
// range in _maxTimeLoading seconds; start-up work registers numbered conditions, marked
// directly or by a predicate that is polled, and once every condition is done the rest of the
// bar fills in 0.2 s. When the bar reaches its end the screen closes, analytics hears
// "screen_view_data" for "loading_end" and "lobby_start", and the done callbacks get the flags.
//
//     LoadingManager::Instant()->SetMaxTimeLoading(30).Init(3, onDone);
//     LoadingManager::Instant()->DoneConditionSelf(0, [] { return adLoaded(); });
//     LoadingManager::Instant()->DoneCondition(1);
//
// The bar's range must be 0 to 100. Condition requests made while no loading runs wait for
// the next Init. The waits run on the main thread and end quietly if the manager goes away.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ZELK/Singleton.h"

namespace ZELK {

class LoadingManager : public Singleton<LoadingManager> {
  public:
    // Told the flag of every condition, by ID.
    using DoneCallback = std::function<void(const std::vector<bool>&)>;

    // First run: shows the app's version.
    void Start() override;
    // Moves the bar on.
    void Update() override;

    LoadingManager& Init(DoneCallback onDone);
    LoadingManager& Init(int numberCondition, DoneCallback onDone);
    LoadingManager& SetMaxTimeLoading(float maxTime);
    // Fills the rest of the bar within 0.2 s; does nothing while a forced finish is set.
    void StopLoading();
    // Runs callback now if the bar is (nearly) full, else adds it to the done callbacks once a
    // loading runs.
    LoadingManager& AddOnDoneLoadingAsync(DoneCallback callback);
    LoadingManager& DoneCondition(int id);
    // Polls predicate every 500 ms while a loading runs and marks the condition 1.5 s after it
    // answers true, or after about four minutes of polling, or after it throws.
    LoadingManager& DoneConditionSelf(int id, std::function<bool()> predicate);

    // --- set where the scene is built ---
    void setNumberCondition(int numberCondition) { _numberCondition = numberCondition; }
    void setLoadingPopUp(engine::GameObject* loadingPopUp) { _loadingPopUp = loadingPopUp; }
    void setLoading(engine::Slider* loading) { _loading = loading; }
    void setLoadingText(engine::Text* loadingText) { _loadingText = loadingText; }
    void setVersionText(engine::Text* versionText) { _versionText = versionText; }

  private:
    engine::Task<void> AddDoneLoading(DoneCallback callback);
    engine::Task<void> waitToSetDoneCondition(int id);
    engine::Task<void> waitSelfDoneCondition(int id, std::function<bool()> predicate);
    // The completion check, listening to the bar.
    void OnLoadingValueChanged(float value);
    void RemoveBarListeners();

    // The marker of a forced finish.
    static constexpr float kStopTime = 0.2f;

    float _maxTimeLoading = 0;
    int _numberCondition = 0;
    std::vector<bool> _conditionDone;
    engine::Ref<engine::GameObject> _loadingPopUp;
    engine::Ref<engine::Slider> _loading;
    engine::Ref<engine::Text> _loadingText;
    engine::Ref<engine::Text> _versionText;
    std::vector<DoneCallback> _onDone;
    float _loadingMaxvalue = 0;
    bool _isLoadingStart = false;
};

}  // namespace ZELK
