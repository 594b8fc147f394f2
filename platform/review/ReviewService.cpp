/*
 * Turns review error codes into their member names for logs.
 */
#include "platform/review/ReviewService.h"

namespace platform {

std::string_view to_string(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ReviewErrorCode::NetworkUnavailable:
            return "NetworkUnavailable";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enum, since the switch returns for each member.
    return "InternalError";
}

}  // namespace platform
