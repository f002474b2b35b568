# Runs every picture of a verdict table through vellor-cli and compares the exit status, the
# messages and, for a lossless picture that loads, the BMP it writes, byte for byte. The host
# and the Windows build run the same table, so both must give the same verdicts.
#   cmake -DPROGRAM=<vellor-cli> [-DEMULATOR=wine] -DPYTHON=<python3> -DTABLE=<verdicts.txt>
#         -DWORK=<scratch folder> -P RunPictureVerdicts.cmake
# The pictures lie beside the table; those too large to keep are made by its make-large.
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
     "${folder}/*.bmp")
file(COPY ${pictures} DESTINATION "${WORK}")
execute_process(COMMAND "${PYTHON}" "${folder}/make-large" "${WORK}" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the large pictures could not be made: ${made}")
endif()

file(STRINGS "${TABLE}" lines)
set(failures "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${line}")
  list(POP_FRONT fields picture expectedStatus expectedBmp)
  string(REPLACE ";" "\n" expectedErrors "${fields}")
  if(NOT expectedErrors STREQUAL "")
    string(APPEND expectedErrors "\n")
  endif()
  file(REMOVE "${WORK}/${picture}.bmp")
  execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}" picture "${picture}" write-picture "${picture}.bmp"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status
    OUTPUT_QUIET
    ERROR_VARIABLE errors)
  if(NOT status STREQUAL expectedStatus)
    string(APPEND failures "${picture}: exit status ${status}, expected ${expectedStatus}\n")
  endif()
  if(NOT errors STREQUAL expectedErrors)
    string(APPEND failures "${picture}: standard error\n${errors}expected\n${expectedErrors}")
  endif()
  if(expectedBmp STREQUAL "-")
    if(EXISTS "${WORK}/${picture}.bmp")
      string(APPEND failures "${picture}: refused, but a BMP was written\n")
    endif()
  elseif(NOT EXISTS "${WORK}/${picture}.bmp")
    string(APPEND failures "${picture}: no BMP was written\n")
  elseif(NOT expectedBmp STREQUAL "lossy")
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${folder}/${expectedBmp}"
                            "${WORK}/${picture}.bmp" RESULT_VARIABLE different)
    if(different)
      string(APPEND failures "${picture}: the BMP differs from ${expectedBmp}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
