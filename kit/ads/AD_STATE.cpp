/*
 * Gives each of the nine AD_STATE values its fixed text for analytics.
 */
#include "kit/ads/AD_STATE.h"

#include <stdexcept>

namespace ZELK {

const char* to_string(AD_STATE state) {
    switch (state) {
        case AD_STATE::load:
            return "load";
        case AD_STATE::load_done:
            return "load_done";
        case AD_STATE::load_fail:
            return "load_fail";
        case AD_STATE::show:
            return "show";
        case AD_STATE::show_fail:
            return "show_fail";
        case AD_STATE::show_open:
            return "show_open";
        case AD_STATE::show_open_fail:
            return "show_open_fail";
        case AD_STATE::show_resume:
            return "show_resume";
        case AD_STATE::show_resume_fail:
            return "show_resume_fail";
    }
    // Reached by a number outside 0 to 8 cast to AD_STATE; with no default case, compilers can
    // warn about a member left out above.
    throw std::invalid_argument("not an AD_STATE");
}

}  // namespace ZELK
