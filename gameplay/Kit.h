#pragma once
// Kit<T>(): a manager of the service kit (FireBaseManager, AdManager, ZELK3rdLib) as the gun
// simulation reaches it. A kit manager missing from the scenes makes the step that needs it
// fail with an error the engine reports, instead of bringing the app down.
#include <stdexcept>
#include <string>

#include "engine/core/TypeName.h"

namespace game {

template <class T>
T& Kit() {
    T* found = T::Instant();
    if (!found) throw std::logic_error("no " + engine::TypeName<T>() + " in the loaded scenes");
    return *found;
}

}  // namespace game
