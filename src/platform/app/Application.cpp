// Headless running: the same frame loop with a fixed frame time, so runs repeat exactly.
#include "platform/app/Application.h"

namespace platform {

Application::Application() : loop_(world_) {}

long long Application::runHeadless(const Options& options) {
    long long ran = 0;
    while (!stopRequested_ && (options.frames <= 0 || ran < options.frames)) {
        loop_.runFrame(options.frameTime);
        ++ran;
        if (afterFrame_) {
            afterFrame_();
        }
    }
    return ran;
}

} // namespace platform
