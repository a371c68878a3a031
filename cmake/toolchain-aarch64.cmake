# Cross build for Linux on aarch64 with the GNU cross compiler. Every
# executable is static, so it runs under user-mode emulation without a
# target system's libraries; the tests start the program through the same
# emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(ZAV_QEMU_AARCH64 qemu-aarch64)
if(ZAV_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZAV_QEMU_AARCH64})
endif()
