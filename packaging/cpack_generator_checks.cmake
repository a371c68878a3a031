# Read by cpack before each generator runs. Debian forbids statically linked
# executables in its packages, so the Debian package comes only from a
# build on the system's shared libraries.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_ZAV_STATIC_EXECUTABLES)
  message(FATAL_ERROR
    "The Debian package needs executables linked against the system's shared "
    "libraries: configure this build with -DZAV_STATIC=OFF.")
endif()
