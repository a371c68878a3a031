cmake_minimum_required(VERSION 3.20)

# The layers point one way: the checker (check) and the command line (cli)
# use the program (dispatch), which uses the engine (io), which uses the
# runtime. A file that includes a header of a layer above its own fails
# this check (the build's include roots refuse it too). Above the engine,
# a file includes only the headers of the engine's face.

# The engine's face: the headers of src/io that the program, the checker
# and the command line may include. Everything else in src/io is the
# engine's own, reached through these.
set(engine_face
  io/engine.h                  # start-up and clean-up, OPEN, the write-out, the seam,
                               # the account of a unit's reads
  io/statement/statement.h     # the typed statements and "(...)"_format
  io/statement/fixed_text.h    # character items of fixed length
  io/edit/number_text.h        # numbers as text for the command line's outputs
  io/edit/read_number.h        # a numeric field read as a READ reads it
  io/edit/text_scan.h          # digits and blanks as fields and names take them
  io/format/format_walk.h      # the one walk of a format, for the checker's
                               # layout of data lines and its report size
  io/units/field_account.h)    # what the account of a unit's reads tells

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

# Fails for every file of `layer` that includes an engine header outside
# the face.
function(refuse_engine_inside layer)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"io/")
    foreach(include ${includes})
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${include}")
      if(NOT header IN_LIST engine_face)
        message(SEND_ERROR "${file} reaches inside the engine past its face: ${header}")
      endif()
    endforeach()
  endforeach()
endfunction()

refuse_includes(runtime "(io|dispatch|check|cli)/" "reaches a layer above its own")
refuse_includes(io "(dispatch|check|cli)/" "reaches a layer above its own")
refuse_includes(dispatch "(check|cli)/" "reaches a layer above its own")
refuse_includes(check "cli/" "reaches the command line beside it")
refuse_includes(cli "check/" "reaches the checker beside it")
foreach(layer dispatch check cli)
  refuse_engine_inside(${layer})
endforeach()
