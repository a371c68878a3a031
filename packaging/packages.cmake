# ---- Installation and packages ----------------------------------------------
# bin/zav, bin/zav-check, their manual pages (compressed), and under
# share/doc/zav the README, the copyright file with the licence, the
# changelog (compressed) and the example cases.
#
# `cpack` in a static build (ZAV_STATIC=ON, the default) makes the portable
# Linux tarball, or the .zip of a Windows build; in a build on the system's
# shared libraries (ZAV_STATIC=OFF) it makes the Debian package, whose
# Depends dpkg-shlibdeps computes from the executables.
include(GNUInstallDirs)
install(TARGETS zav zav-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the changelog are installed compressed with `gzip -9n`:
# maximum compression, and no name or time stamp in the header, so that the
# same sources give the same package.
find_program(ZAV_GZIP gzip REQUIRED)
set(compressed_dir ${CMAKE_CURRENT_BINARY_DIR}/compressed)
function(zav_compressed_copy source name)
  set(copy ${compressed_dir}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${ZAV_GZIP} -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
endfunction()
zav_compressed_copy(${CMAKE_CURRENT_SOURCE_DIR}/man/zav.1 zav.1)
zav_compressed_copy(${CMAKE_CURRENT_SOURCE_DIR}/man/zav-check.1 zav-check.1)
zav_compressed_copy(${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog changelog)
add_custom_target(compressed_documents ALL
  DEPENDS ${compressed_dir}/zav.1.gz ${compressed_dir}/zav-check.1.gz ${compressed_dir}/changelog.gz)

install(FILES ${compressed_dir}/zav.1.gz ${compressed_dir}/zav-check.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md packaging/debian/copyright ${compressed_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(GLOB EXAMPLE_CASES CONFIGURE_DEPENDS examples/*.ZAV)
install(FILES ${EXAMPLE_CASES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_PACKAGE_NAME zav)
set(CPACK_PACKAGE_VENDOR "the zav developers")
set(CPACK_PACKAGE_CONTACT "zav developers <zav@example.org>" CACHE STRING
    "Maintainer named in the packages")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "economic dispatch of generating plants, with network losses")
set(CPACK_PACKAGE_DESCRIPTION [=[
zav reads a fixed-column case file NAME.ZAV (up to 8 generating plants,
their limits, quadratic fuel costs and loss coefficients), computes the
economic dispatch without and with network losses, and writes a
fixed-format report NAME.SAL in Spanish. zav-check warns about the
commonest mistakes of a hand-written case file.]=])
set(CPACK_PACKAGE_INSTALL_DIRECTORY zav)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(ZAV_STATIC_EXECUTABLES)
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Read by cpack: a Debian package is made only from shared executables.
set(CPACK_ZAV_STATIC_EXECUTABLES ${ZAV_STATIC_EXECUTABLES})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/cpack_generator_checks.cmake)
include(CPack)
