#pragma once
// Required(Manager::Instant()): the kit's managers are found, never made. A missing one is an
// error that ends the current step and reaches the engine's report, rather than a crash.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace ZELK {

template <class T>
T& Required(T* found) {
    if (found == nullptr)
        throw engine::MissingReferenceError("no " + engine::TypeName<T>() + " is in the loaded scenes");
    return *found;
}

}  // namespace ZELK
