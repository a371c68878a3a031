# Cross build for Linux on s390x, a big-endian machine, run under qemu-s390x.
set(zav_cross_processor s390x)
set(zav_cross_triple s390x-linux-gnu)
set(zav_cross_emulator qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
