# Cross build for Linux on s390x, a big-endian machine, with the GNU cross
# compiler. Every executable is static, so it runs under user-mode emulation
# without a target system's libraries; the tests start the program through
# the same emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(ZAV_QEMU_S390X qemu-s390x)
if(ZAV_QEMU_S390X)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZAV_QEMU_S390X})
endif()
