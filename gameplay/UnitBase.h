// UnitBase: the base of the weapon components (Gun, StunGun), through which the game manager
// sets up, reloads and switches off whatever weapon is in hand.
#pragma once
#include <functional>
#include <string>

#include "data/GunSubInfo.h"
#include "data/UnitInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class UnitBase : public engine::Component {
  public:
    UnitInfo mainInfoUnit;
    Common::GunSubInfo subInfoUnit;

    const std::string& gunID() const { return mainInfoUnit.gunId; }

    // Stores both records.
    virtual void SetUpUnit(const UnitInfo& unitInfo, const Common::GunSubInfo& subInfo);
    // Refills the weapon; answers the seconds until play resumes.
    virtual float ReloadAmmo() { return 0; }
    // Switches the weapon's continuous effect on or off.
    virtual void ActiveEffectGun(bool isActive) { (void)isActive; }
    virtual void ChangeColorEffect(engine::Color change) { (void)change; }

  protected:
    // An input action that calls `method` on this weapon while it lives; once the weapon is
    // gone the action does nothing.
    template <class T>
    std::function<void()> Bound(void (T::*method)()) {
        return [weapon = engine::Ref<T>(static_cast<T*>(this)), method] {
            if (T* target = weapon.get()) (target->*method)();
        };
    }
};

}  // namespace game
