# What the cross builds for Linux share, with the GNU cross compiler of
# `zav_cross_triple` for `zav_cross_processor`. Every executable is static,
# so it runs under user-mode emulation (`zav_cross_emulator`) without a
# target system's libraries; the tests start the program through the same
# emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${zav_cross_processor})
set(CMAKE_C_COMPILER ${zav_cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${zav_cross_triple}-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_FIND_ROOT_PATH /usr/${zav_cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(ZAV_CROSS_EMULATOR_${zav_cross_processor} ${zav_cross_emulator})
if(ZAV_CROSS_EMULATOR_${zav_cross_processor})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZAV_CROSS_EMULATOR_${zav_cross_processor}})
endif()
