/*
 * Turns a level state into its enumerator's own spelling; an integer cast to the enum outside 0 to
 * 2 matches no case and throws.
 */
#include "kit/remote/LEVEL_STATE_EVENT.h"

#include <stdexcept>

namespace ZELK {

const char* to_string(LEVEL_STATE_EVENT state) {
    switch (state) {
        case LEVEL_STATE_EVENT::start_level:
            return "start_level";
        case LEVEL_STATE_EVENT::fail_level:
            return "fail_level";
        case LEVEL_STATE_EVENT::win_level:
            return "win_level";
    }
    throw std::invalid_argument("not a LEVEL_STATE_EVENT");
}

}  // namespace ZELK
