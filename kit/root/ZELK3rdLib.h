#pragma once
// ZELK3rdLib: the root of the service kit in the start-up scene. When it first runs it keeps
// the screen awake at 120 frames per second, starts the child libraries through its MasterLib
// (when set to start them itself), asks the remote configuration for "FORCE_UPDATE" and starts
// the social-network SDK. Every frame it shows the no-internet notice while the device is
// offline and watches for the hidden gesture that reveals the debug panel: two fingers held
// three quarters of the screen width apart, a third three quarters of the height from the
// second, and five taps of a fourth finger.
//
// Its fields are set where the scene is built; the pop-ups and the panel are its descendants.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/ZELK/Singleton.h"
#include "kit/root/MasterLib.h"
#include "platform/remote/ConfigValue.h"

namespace ZELK {

class ZELK3rdLib : public Singleton<ZELK3rdLib> {
  public:
    // Creation: registers the singleton, survives scene changes if asked, finds the master
    // library among its descendants when none is set, and reads the app-open count.
    void Awake() override;
    // First run, before the first frame.
    void Start() override;
    void Update() override;

    // Shows or hides the rating pop-up; showing is refused once the user has rated ("RATE").
    void ShowPopUpRate(bool isShow);
    // Opens the app's page in the store.
    void GotoMarket();
    void CloseApplication();
    // Whether the device has a network connection, as the ad library sees it.
    bool CheckInternetConnection();

    bool isAutoInit() const { return _isAutoInit; }
    bool isInitByOrder() const { return _isInitByOrder; }
    const std::vector<engine::Ref<engine::GameObject>>& ChildLibs() const { return _childLibs; }
    int countOpenApp() const { return _countOpenApp; }

    // --- set where the scene is built ---
    void setShowDebug(bool isShowDebug) { _isShowDebug = isShowDebug; }
    void setDontDestroyOnLoad(bool isDontDestroyOnLoad) { _isDontDestroyOnLoad = isDontDestroyOnLoad; }
    void setNotiDebug(engine::GameObject* notiDebug) { _notiDebug = notiDebug; }
    void setNoInternetDebug(engine::GameObject* noInternetDebug) { _noInternetDebug = noInternetDebug; }
    void setMasterLib(MasterLib* masterLib) { _masterLib = masterLib; }
    void setPopupRate(engine::GameObject* popupRate) { _popupRate = popupRate; }
    void setPopupForceUpdate(engine::GameObject* popupForceUpdate) { _popupForceUpdate = popupForceUpdate; }
    void setForceUpdateBlackPanel(engine::Button* blackPanel) { _forceUpdateBlackPanel = blackPanel; }
    void setForceUpdateNo(engine::Button* noButton) { _forceUpdateNo = noButton; }
    void setAutoInit(bool isAutoInit) { _isAutoInit = isAutoInit; }
    void setInitByOrder(bool isInitByOrder) { _isInitByOrder = isInitByOrder; }
    void setChildLibs(std::vector<engine::Ref<engine::GameObject>> childLibs) {
        _childLibs = std::move(childLibs);
    }

  private:
    // Shows the force-update pop-up unless the running version is the wanted one, and makes
    // its refusal quit the app when the update is forced.
    void OnForceUpdate(const platform::ConfigValue& value);
    void StartSocialSdk();
    void WatchDebugGesture();

    bool _isShowDebug = false;
    bool _isDontDestroyOnLoad = false;
    engine::Ref<engine::GameObject> _notiDebug;
    engine::Ref<engine::GameObject> _noInternetDebug;
    engine::Ref<MasterLib> _masterLib;
    int _devTapCount = 0;
    engine::Ref<engine::GameObject> _popupRate;
    engine::Ref<engine::GameObject> _popupForceUpdate;
    engine::Ref<engine::Button> _forceUpdateBlackPanel;
    engine::Ref<engine::Button> _forceUpdateNo;
    bool _isAutoInit = false;
    bool _isInitByOrder = false;
    std::vector<engine::Ref<engine::GameObject>> _childLibs;
    int _countOpenApp = 0;
};

}  // namespace ZELK
