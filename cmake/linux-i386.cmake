# Builds the native set for 32-bit x86 Linux with Debian's multilib GCC, against the i386 multiarch
# libraries. Its programs run under qemu-i386, user-mode emulation that needs no 32-bit support from the
# kernel, so the tests run at 32 bits on every x86_64 machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
