# The arm64 lane's toolchain: Debian's aarch64-linux-gnu cross compilers over
# the sysroot that scripts/arm64-sysroot unpacks, programs run by qemu.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DPELMORA_ARM64_SYSROOT=<folder>
# CC and CXX may name other cross compilers (clang with --target is fine).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(PELMORA_ARM64_SYSROOT "" CACHE PATH "The arm64 sysroot (scripts/arm64-sysroot prints it)")
# try_compile projects read this file again: they get the sysroot from here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PELMORA_ARM64_SYSROOT)
if(NOT IS_DIRECTORY "${PELMORA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "PELMORA_ARM64_SYSROOT must name the arm64 sysroot (scripts/arm64-sysroot)")
endif()
set(CMAKE_SYSROOT ${PELMORA_ARM64_SYSROOT})

if(NOT DEFINED ENV{CC})
  set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
endif()
if(NOT DEFINED ENV{CXX})
  set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
endif()
set(CMAKE_C_COMPILER_TARGET aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)

# Libraries, headers and CMake packages only from the sysroot; programs
# (sox, xvfb-run, ...) from the host.
set(CMAKE_FIND_ROOT_PATH ${PELMORA_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${PELMORA_ARM64_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} "${PELMORA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${PELMORA_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# ctest runs each test program through qemu, which loads the sysroot's
# libraries; arm64 programs the configuration starts itself (java -version)
# reach qemu through binfmt_misc, and find the libraries by QEMU_LD_PREFIX.
set(ENV{QEMU_LD_PREFIX} ${PELMORA_ARM64_SYSROOT})
find_program(PELMORA_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELMORA_QEMU_AARCH64} -L ${PELMORA_ARM64_SYSROOT})
