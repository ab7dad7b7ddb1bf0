// The tidelines program.
#include <cstdio>

int main() {
    std::puts("tidelines");
    return 0;
}
