# The WebAssembly build's own products, beside zav.wasm and zav-check.wasm:
# the scripts that run them under node, and the web page.

# zav-node and zav-check-node run the modules of this build as the native
# programs run, with the current directory as their only file system.
function(zav_node_runner program)
  set(ZAV_RUNNER_PROGRAM ${program})
  set(ZAV_RUNNER_MODULE ${CMAKE_BINARY_DIR}/${program}.wasm)
  configure_file(${PROJECT_SOURCE_DIR}/tools/node-runner.js.in ${CMAKE_BINARY_DIR}/${program}-node
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
zav_node_runner(zav)
zav_node_runner(zav-check)

# site/: the page bundled from web/ by its npm script, with the two modules
# beside it. Skipped while the page has no sources.
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${PROJECT_SOURCE_DIR}/web -DSITE_DIR=${CMAKE_BINARY_DIR}/site
          "-DMODULES=$<TARGET_FILE:zav>;$<TARGET_FILE:zav-check>"
          -P ${PROJECT_SOURCE_DIR}/cmake/build_site.cmake
  COMMENT "Building the web page in site/"
  VERBATIM)
add_dependencies(site zav zav-check)
