// The browser build's application services.
#include "platform/application/web/WebApplicationServices.h"

namespace engine {

std::shared_ptr<ApplicationServices> MakePlatformApplicationServices() {
    return std::make_shared<WebApplicationServices>();
}

}  // namespace engine
