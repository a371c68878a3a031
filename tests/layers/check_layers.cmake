# The layers point one way: the checker (check) uses the program
# (dispatch), which uses the engine (io), which uses the runtime. A file
# that includes a header of a layer above its own fails this check (the
# build's include roots refuse it too). The statement state headers of
# the engine are its own.

# Fails for every file of `layer` that includes a header matching
# `headers` (a pattern of paths under src/).
function(refuse_includes layer headers what)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"(${headers})")
    if(includes)
      message(SEND_ERROR "${file} ${what}: ${includes}")
    endif()
  endforeach()
endfunction()

refuse_includes(runtime "(io|dispatch|check)/" "reaches a layer above its own")
refuse_includes(io "(dispatch|check)/" "reaches a layer above its own")
refuse_includes(dispatch "check/" "reaches a layer above its own")
# A statement's state is the engine's own: above the engine, no file
# includes the headers that open it.
foreach(layer dispatch check)
  refuse_includes(${layer} "io/transfer/(data_transfer|transfer_access)\\.h\"" "opens a statement's state")
endforeach()
