#pragma once
// AdErrorInfo: why the mediation SDK could not load or show an ad. Callers log the code by
// its name.
#include <string>

namespace platform {

enum class AdErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    InvalidAdUnitId,
};

// The member's name, for example "NoFill".
const char* to_string(AdErrorCode code);

struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
    bool operator==(const AdErrorInfo&) const = default;
};

}  // namespace platform
