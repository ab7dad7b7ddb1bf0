// The tidelines executable.
#include "content/Program.h"

int main(int argc, char** argv) {
    return content::runProgram(argc, argv);
}
