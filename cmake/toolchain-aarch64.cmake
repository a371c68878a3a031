# Cross build for Linux on aarch64, run under qemu-aarch64.
set(zav_cross_processor aarch64)
set(zav_cross_triple aarch64-linux-gnu)
set(zav_cross_emulator qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
