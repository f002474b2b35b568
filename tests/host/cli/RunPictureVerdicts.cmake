# Runs every command of a verdict table through vellor-cli and compares the exit status, the
# messages and, for a lossless picture that loads, the BMP it writes, byte for byte. The host
# and the Windows build run the same table, so both must give the same verdicts.
#   cmake -DPROGRAM=<vellor-cli> [-DEMULATOR=wine] -DPYTHON=<python3> -DTABLE=<verdicts.txt>
#         -DWORK=<scratch folder> -P RunPictureVerdicts.cmake
# The files lie beside the table; those that cannot be kept are made by its make-test-files.
# A command that blocks (on a FIFO) is ended after 20 seconds and fails.
cmake_policy(VERSION 3.20)

foreach(variable PROGRAM PYTHON TABLE WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

get_filename_component(folder "${TABLE}" DIRECTORY)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB pictures "${folder}/*.png" "${folder}/*.jpg" "${folder}/*.gif" "${folder}/*.tif"
     "${folder}/*.bmp" "${folder}/*.vlr")
file(COPY ${pictures} DESTINATION "${WORK}")
execute_process(COMMAND "${PYTHON}" "${folder}/make-test-files" "${WORK}" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the test files could not be made: ${made}")
endif()

file(STRINGS "${TABLE}" lines)
set(failures "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${line}")
  list(POP_FRONT fields command expectedStatus expectedBmp)
  string(REPLACE ";" "\n" expectedErrors "${fields}")
  if(NOT expectedErrors STREQUAL "")
    string(APPEND expectedErrors "\n")
  endif()
  separate_arguments(words UNIX_COMMAND "${command}")
  file(REMOVE "${WORK}/out.bmp")
  execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}" ${words} write-picture out.bmp
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE errors
    TIMEOUT 20)
  if(NOT status STREQUAL expectedStatus)
    string(APPEND failures "${command}: exit status ${status}, expected ${expectedStatus}\n")
  endif()
  if(NOT errors STREQUAL expectedErrors)
    string(APPEND failures "${command}: standard error\n${errors}expected\n${expectedErrors}")
  endif()
  if(expectedBmp STREQUAL "-")
    if(EXISTS "${WORK}/out.bmp")
      string(APPEND failures "${command}: refused, but a BMP was written\n")
    endif()
  elseif(NOT EXISTS "${WORK}/out.bmp")
    string(APPEND failures "${command}: no BMP was written\n")
  elseif(NOT expectedBmp STREQUAL "lossy")
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${folder}/${expectedBmp}"
                            "${WORK}/out.bmp" RESULT_VARIABLE different)
    if(different)
      string(APPEND failures "${command}: the BMP differs from ${expectedBmp}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
