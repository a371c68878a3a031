# Cross build for Linux on 32-bit ARM (hard-float ABI) with the GNU cross
# compiler. Every executable is static, so it runs under user-mode emulation
# without a target system's libraries; the tests start the program through
# the same emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# GCC notes at every function taking a std::initializer_list<double> that
# its parameter passing changed in GCC 7.1; nothing here links with code
# built before that.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(ZAV_QEMU_ARM qemu-arm)
if(ZAV_QEMU_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZAV_QEMU_ARM})
endif()
