// Analytics bootstrap.
#include "app/InitAnalytics.h"

#include "platform/services/Services.h"

namespace app {

InitAnalytics::InitAnalytics() {
    // Without an analytics service nothing is initialised, but the object is still made.
    if (auto sdk = platform::Services::analytics()) {
        sdk->initialize();
    }
}

} // namespace app
