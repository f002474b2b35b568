# Late-bound automation of the grid control against direct calls of its cell store: a Win32
# program run under Wine, since the late-bound side is the system's own.
if(WIN32)
  vellor_benchmark(tessel_dispatch_benchmark
    ${CMAKE_CURRENT_LIST_DIR}/TesselDispatchBenchmark.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/ModulePaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BenchGridLibrary.cpp
    ${PROJECT_SOURCE_DIR}/tests/wine/tessel/LateBoundCall.cpp
    LIBS tessel_grid tessel_interfaces tessel_client ole32 oleaut32 uuid)
  target_include_directories(tessel_dispatch_benchmark PRIVATE ${PROJECT_SOURCE_DIR}/tests/wine/tessel)
  add_dependencies(tessel_dispatch_benchmark tessel)
endif()

# Painting the grid in its window for small and large tables, in the tests' container.
if(WIN32)
  vellor_benchmark(tessel_paint_benchmark
    ${CMAKE_CURRENT_LIST_DIR}/TesselPaintBenchmark.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/ModulePaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BenchGridLibrary.cpp
    ${PROJECT_SOURCE_DIR}/tests/wine/tessel/GridContainer.cpp
    LIBS tessel_interfaces tessel_client ole32 oleaut32 uuid gdi32 user32)
  target_include_directories(tessel_paint_benchmark PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(tessel_paint_benchmark tessel)
endif()

# Value puts of a script filling the grid, in place and shown in the tests' container and not.
if(WIN32)
  vellor_benchmark(tessel_put_benchmark
    ${CMAKE_CURRENT_LIST_DIR}/TesselPutBenchmark.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/ModulePaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BenchGridLibrary.cpp
    ${PROJECT_SOURCE_DIR}/tests/wine/tessel/GridContainer.cpp
    ${PROJECT_SOURCE_DIR}/tests/wine/tessel/LateBoundCall.cpp
    LIBS tessel_interfaces tessel_client ole32 oleaut32 uuid gdi32 user32)
  target_include_directories(tessel_put_benchmark PRIVATE ${PROJECT_SOURCE_DIR})
  add_dependencies(tessel_put_benchmark tessel)
endif()
