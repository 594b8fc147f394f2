/*
 * Turns an ad error code into the name used in logs and in the fake SDK's failure messages.
 */
#include "platform/admediation/AdErrorInfo.h"

#include <stdexcept>

namespace platform {

const char* to_string(AdErrorCode code) {
    // There is no default case, so compilers that check enum switches can point out a newly added
    // code that lacks a name here.
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case AdErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::NoNetwork:
            return "NoNetwork";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case AdErrorCode::InvalidAdUnitId:
            return "InvalidAdUnitId";
    }
    // Reached only by a value outside the listed members, such as an integer cast to the enum.
    throw std::invalid_argument("not an AdErrorCode");
}

}  // namespace platform
