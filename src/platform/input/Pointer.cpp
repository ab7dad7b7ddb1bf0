// The pointer.
#include "platform/input/Pointer.h"

namespace platform {

void Pointer::poll() {}

} // namespace platform
