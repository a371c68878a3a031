# The layers point one way: the checker (check) uses the program
# (dispatch), which uses the engine (io), which uses the runtime. A file
# that includes a header of a layer above its own fails this check (the
# build's include roots refuse it too). The statement state headers of
# the engine are its own.
function(check_layer layer forbidden)
  file(GLOB files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"(${forbidden})/")
    if(includes)
      message(SEND_ERROR "${file} reaches a layer above its own: ${includes}")
    endif()
  endforeach()
endfunction()
check_layer(runtime "io|dispatch|check")
check_layer(io "dispatch|check")
check_layer(dispatch "check")

# A statement's state is the engine's own: above the engine, no file
# includes the headers that open it.
function(check_engine_private layer)
  file(GLOB files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"io/(data_transfer|transfer_access)\\.h\"")
    if(includes)
      message(SEND_ERROR "${file} opens a statement's state: ${includes}")
    endif()
  endforeach()
endfunction()
check_engine_private(dispatch)
check_engine_private(check)
