/*
 * Gives each of the six AD_TYPE values its fixed text for analytics.
 */
#include "kit/ads/AD_TYPE.h"

#include <stdexcept>

namespace ZELK {

const char* to_string(AD_TYPE type) {
    switch (type) {
        case AD_TYPE::open:
            return "open";
        case AD_TYPE::resume:
            return "resume";
        case AD_TYPE::banner:
            return "banner";
        case AD_TYPE::inter:
            return "inter";
        case AD_TYPE::reward:
            return "reward";
        case AD_TYPE::native:
            return "native";
    }
    // Reached by a number outside 0 to 5 cast to AD_TYPE.
    throw std::invalid_argument("not an AD_TYPE");
}

}  // namespace ZELK
