/*
 * Rethrows the exception being handled to recover its type; with none being handled, the bare
 * throw calls std::terminate.
 */
#include "kit/root/ErrorText.h"

#include <exception>

#include "engine/core/TypeName.h"

namespace ZELK {

std::string CurrentErrorText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return engine::TypeNameOf(error) + ": " + error.what();
    } catch (...) {
        return "an error that is not a std::exception";
    }
}

}  // namespace ZELK
