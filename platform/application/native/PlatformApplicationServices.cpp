// The desktop build's application services.
#include "platform/application/native/DesktopApplicationServices.h"

namespace engine {

std::shared_ptr<ApplicationServices> MakePlatformApplicationServices() {
    return std::make_shared<DesktopApplicationServices>();
}

}  // namespace engine
