cmake_minimum_required(VERSION 3.20)

# The layers point one way: the checker (check) and the command line (cli)
# use the program (dispatch), which uses the engine (io), which uses the
# runtime. A file that includes a header of a layer above its own fails
# this check (the build's include roots refuse it too). Above the engine,
# a file includes only the headers of the engine's face; in the program,
# only the report and the edge of a run speak to the engine at all.

# The engine's face: the headers at the top of src/io, which the program,
# the checker and the command line may include. Everything below them
# (src/io/internal/) is the engine's own, reached through these.
set(engine_face
  io/engine.h                  # start-up and clean-up, OPEN, the write-out, the seam,
                               # the account of a unit's reads
  io/statement.h               # the typed statements and "(...)"_format
  io/fixed_text.h              # character items of fixed length
  io/number_text.h             # numbers as text for the command line's outputs
  io/read_number.h             # a numeric field read as a READ reads it
  io/text_scan.h               # digits and blanks as fields and names take them
  io/format_walk.h             # the one walk of a format, for the checker's
                               # layout of data lines and its report size
  io/field_account.h)          # what the account of a unit's reads tells

# The face is the top of src/io and nothing else: a header there that is
# not in the list, or a face header that is not there, fails.
file(GLOB face_found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/io/*.h)
foreach(found ${face_found})
  if(NOT found IN_LIST engine_face)
    message(SEND_ERROR "${SOURCE_DIR}/${found} stands at the top of src/io, yet is not in the engine's face")
  endif()
endforeach()
foreach(header ${engine_face})
  if(NOT EXISTS ${SOURCE_DIR}/${header})
    message(SEND_ERROR "the engine's face names ${header}, which is not there")
  endif()
endforeach()

# The program's files that speak to the engine: the report's records are
# written in dispatch/report/ alone; besides it only the edge of a run does:
# the case's fixed-length texts, the reading of a case, the run of a case
# and the dialogue, and the results record's numbers as text. Every other
# file of src/dispatch computes and tells a sink (dispatch_sink.h): it
# includes no header of the engine and none of the report.
set(dispatch_report dispatch/report/)
set(dispatch_edge
  dispatch/case_data.h         # fixed_text, the character items of a case
  dispatch/case_reading.h      # the formats of the data lines
  dispatch/case_reading.cpp    # the READ statements of the case, and its echo
  dispatch/case_run.cpp        # OPEN of the case and report, the report's sink
  dispatch/run_driver.cpp      # the dialogue on the console
  dispatch/results_record.cpp) # the record's numbers as text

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

# Fails for every computing file of src/dispatch (outside the report and
# the edge) that includes a header of the engine or of the report.
function(refuse_engine_in_computing)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/dispatch/*.h ${SOURCE_DIR}/dispatch/*.cpp)
  foreach(file ${files})
    string(FIND "${file}" "${dispatch_report}" in_report)
    if(in_report EQUAL 0 OR file IN_LIST dispatch_edge)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#include \"(io/|${dispatch_report})")
    if(includes)
      message(SEND_ERROR "${SOURCE_DIR}/${file} computes, yet speaks to the engine or writes the report: ${includes}")
    endif()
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
refuse_engine_in_computing()
