# Every #include of our own code points down the layers: a folder includes its own headers and
# those of the folders below it, never one above or beside it. Run with cmake -DROOT=<repo> -P.
# A broken rule is listed with its file, and the run fails.
cmake_minimum_required(VERSION 3.20)

# Each layer and the layers it may use, besides itself.
set(layers
  platform/host
  platform/common
  platform/component
  platform/classlib
  platform/classlib/windows
  vellor/resources
  vellor/geometry
  vellor/raster
  vellor/analysis
  vellor/document
  vellor/cli
  vellor/shell
  tessel/resources
  tessel/grid
  tessel/server
  tessel/client
)
set(uses_platform/host "")
set(uses_platform/common platform/host)
set(uses_platform/component platform/host platform/common)
set(uses_platform/classlib platform/host platform/common)
set(uses_platform/classlib/windows platform/host platform/common platform/classlib)
set(uses_vellor/resources platform/host platform/common)
set(uses_vellor/geometry platform/host platform/common)
set(uses_vellor/raster platform/host platform/common platform/classlib)
set(uses_vellor/analysis platform/host platform/common platform/classlib vellor/resources
    vellor/geometry vellor/raster)
set(uses_vellor/document ${uses_vellor/analysis} vellor/analysis)
set(uses_vellor/cli ${uses_vellor/document} vellor/document)
set(uses_vellor/shell ${uses_vellor/document} vellor/document platform/classlib/windows
    tessel/client)
# The version block shares the product version with the program.
set(uses_tessel/resources platform/common)
set(uses_tessel/grid platform/host platform/common platform/component tessel/resources)
set(uses_tessel/server ${uses_tessel/grid} tessel/grid)
set(uses_tessel/client "")
# The resource script's header names the class library's standard command ids for the .rc and
# the shell; nothing portable includes it.
set(also_vellor/resources/resource.h platform/classlib/windows)

# The layer of a path: the longest layer folder it lies in, empty for none.
function(layer_of path out)
  set(found "")
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}" length)
    string(LENGTH "${found}" foundLength)
    if(path MATCHES "^${layer}/" AND length GREATER foundLength)
      set(found "${layer}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(broken 0)
foreach(layer IN LISTS layers)
  file(GLOB sources RELATIVE "${ROOT}" "${ROOT}/${layer}/*.cpp" "${ROOT}/${layer}/*.h"
       "${ROOT}/${layer}/*.rc")
  foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      layer_of("${included}" target)
      if(target STREQUAL "" OR target STREQUAL layer)
        continue()
      endif()
      set(allowed ${uses_${layer}} ${also_${source}})
      if(NOT target IN_LIST allowed)
        message("${source}: ${layer} includes ${included} (${target})")
        math(EXPR broken "${broken} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} includes point up or across the layers")
endif()
message("Every include points down the layers")
