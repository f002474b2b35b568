# Runs one end-to-end case of vellor-cli and compares what it wrote, byte for byte.
#   cmake -DPROGRAM=<vellor-cli> [-DEMULATOR=wine] -DCASE=<case folder> -DPICTURES=<folder>
#         -DWORK=<scratch folder> -P RunCliCase.cmake
# The case folder holds script.cli (run with -f), optional input/ files and expected/: the
# exit status in "status", standard output and error in stdout.txt and stderr.txt, and every
# file the script writes, under its own name. A case whose inputs are too large to keep has a
# file "generate" instead, one line of arguments for -DGENERATOR=<write_rle_bmp>, which is run
# in the scratch folder first.
cmake_policy(VERSION 3.20)

foreach(variable PROGRAM CASE PICTURES WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB pictures "${PICTURES}/*.bmp")
file(COPY ${pictures} DESTINATION "${WORK}")
if(EXISTS "${CASE}/input")
  file(COPY "${CASE}/input/" DESTINATION "${WORK}")
endif()
file(COPY "${CASE}/script.cli" DESTINATION "${WORK}")
if(EXISTS "${CASE}/generate")
  file(STRINGS "${CASE}/generate" arguments)
  separate_arguments(arguments UNIX_COMMAND "${arguments}")
  execute_process(COMMAND ${EMULATOR} "${GENERATOR}" ${arguments}
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE generated)
  if(NOT generated EQUAL 0)
    message(FATAL_ERROR "the inputs could not be made: ${generated}")
  endif()
endif()

execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}" -f script.cli
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_FILE "${WORK}/stdout.txt"
  ERROR_FILE "${WORK}/stderr.txt")

file(READ "${CASE}/expected/status" expectedStatus)
string(STRIP "${expectedStatus}" expectedStatus)
set(failures "")
if(NOT status STREQUAL expectedStatus)
  string(APPEND failures "exit status ${status}, expected ${expectedStatus}\n")
endif()
file(GLOB expectedFiles RELATIVE "${CASE}/expected" "${CASE}/expected/*")
foreach(name ${expectedFiles})
  if(name STREQUAL "status")
    continue()
  endif()
  if(NOT EXISTS "${WORK}/${name}")
    string(APPEND failures "${name} was not written\n")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${CASE}/expected/${name}" "${WORK}/${name}"
                  RESULT_VARIABLE different)
  if(different)
    file(READ "${WORK}/${name}" actual HEX)
    string(APPEND failures "${name} differs from the expected bytes; it holds (hex) ${actual}\n")
  endif()
endforeach()
if(failures)
  file(READ "${WORK}/stderr.txt" errors)
  message(FATAL_ERROR "${failures}standard error:\n${errors}")
endif()
