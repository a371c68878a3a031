# Cross build for Linux on 32-bit ARM (hard-float ABI), run under qemu-arm.
set(zav_cross_processor arm)
set(zav_cross_triple arm-linux-gnueabihf)
set(zav_cross_emulator qemu-arm)
# GCC notes at every function taking a std::initializer_list<double> that
# its parameter passing changed in GCC 7.1; nothing here links with code
# built before that.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
