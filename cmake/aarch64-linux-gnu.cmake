# Cross-build for 64-bit Arm Linux with Debian's cross compiler and the arm64
# libraries installed through multiarch (dpkg --add-architecture arm64).
# Tests and programs run under qemu-aarch64, which CTest calls as the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 libraries live beside the native ones (/usr/lib/aarch64-linux-gnu);
# header-only packages are shared in /usr/include and /usr/share.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

find_program(TIDELINES_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TIDELINES_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
