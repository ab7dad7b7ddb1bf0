// The tidelines program.
#include "content/Program.h"

namespace content {

int runProgram(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return 0;
}

} // namespace content
