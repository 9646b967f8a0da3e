# Cross-building for 64-bit ARM (Debian arm64) with Debian's cross compiler
# (g++-aarch64-linux-gnu) and the arm64 library packages installed beside the host's ones
# (dpkg --add-architecture arm64; tools/package.sh and tools/test_arm64.sh name them).
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The target's libraries are found in its multiarch folders (lib/aarch64-linux-gnu), and
# through its own pkg-config.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config of the target")

# Test programs run under user-mode emulation: the arm64 loader and libraries are in the
# host's multiarch folders, so qemu needs no separate root.
find_program(WAVCO_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(WAVCO_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WAVCO_QEMU_AARCH64})
endif()
