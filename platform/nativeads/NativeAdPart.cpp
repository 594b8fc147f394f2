/*
 * Gives each part of a native ad its name as text, spelled like the enumerator.
 */
#include "platform/nativeads/NativeAdPart.h"

#include <stdexcept>

namespace platform {

const char* to_string(NativeAdPart part) {
    // There is no default case, so compilers can warn when a new part is not handled here.
    switch (part) {
        case NativeAdPart::Icon:
            return "Icon";
        case NativeAdPart::AdChoicesLogo:
            return "AdChoicesLogo";
        case NativeAdPart::Headline:
            return "Headline";
        case NativeAdPart::CallToAction:
            return "CallToAction";
        case NativeAdPart::Advertiser:
            return "Advertiser";
        case NativeAdPart::Body:
            return "Body";
        case NativeAdPart::Price:
            return "Price";
        case NativeAdPart::Store:
            return "Store";
    }
    // Reached by a value outside the enumeration, such as 8 cast to NativeAdPart, whose values run
    // from 0 to 7.
    throw std::invalid_argument("not a NativeAdPart");
}

}  // namespace platform
