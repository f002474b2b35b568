# The program's resource script: the string table made from the portable table of the
# program's strings, the artwork beside the script.
set(VELLOR_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Compiles vellor.rc into `target`, with the generated string table.
function(vellor_program_resources target)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/resources)
  set(strings ${generated}/ProgramStrings.rc)
  set(headers ${VELLOR_RESOURCE_DIR}/ProgramStrings.h
              ${PROJECT_SOURCE_DIR}/vellor/resources/AnalysisResources.h)
  add_custom_command(
    OUTPUT ${strings}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${VELLOR_RESOURCE_DIR}/ProgramStrings.cpp
            "-DHEADERS=${headers}" -DOUTPUT=${strings}
            -P ${VELLOR_RESOURCE_DIR}/GenerateStringTable.cmake
    DEPENDS ${VELLOR_RESOURCE_DIR}/ProgramStrings.cpp ${headers}
            ${VELLOR_RESOURCE_DIR}/GenerateStringTable.cmake
    COMMENT "Making the string table of the resource script"
    VERBATIM)
  file(GLOB art ${VELLOR_RESOURCE_DIR}/art/*.bmp ${VELLOR_RESOURCE_DIR}/art/*.cur
       ${VELLOR_RESOURCE_DIR}/art/*.ico)
  target_sources(${target} PRIVATE ${VELLOR_RESOURCE_DIR}/vellor.rc ${strings})
  # Included by vellor.rc, not compiled on its own.
  set_source_files_properties(${strings} PROPERTIES HEADER_FILE_ONLY TRUE)
  set_source_files_properties(${VELLOR_RESOURCE_DIR}/vellor.rc PROPERTIES
    OBJECT_DEPENDS "${strings};${art};${VELLOR_RESOURCE_DIR}/resource.h")
  target_include_directories(${target} PRIVATE ${generated} ${VELLOR_RESOURCE_DIR})
endfunction()
