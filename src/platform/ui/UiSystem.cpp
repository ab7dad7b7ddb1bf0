// The UI layer's per-frame work.
#include "platform/ui/UiSystem.h"

namespace platform {

void UiSystem::dispatch() {}

} // namespace platform
