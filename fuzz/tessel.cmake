# The grid library's parsers: the persisted property stream, the registrar scripts and the
# number typed into a cell.
vellor_fuzz_target(tessel_property_stream_fuzzer
  ${CMAKE_CURRENT_LIST_DIR}/TesselPropertyStreamFuzzer.cpp
  LIBS tessel_grid)
vellor_fuzz_target(tessel_registry_script_fuzzer
  ${CMAKE_CURRENT_LIST_DIR}/TesselRegistryScriptFuzzer.cpp
  ${PROJECT_SOURCE_DIR}/tests/host/tessel/FakeRegistry.cpp
  LIBS platform_component)
target_include_directories(tessel_registry_script_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/tests/host/tessel)
vellor_fuzz_target(tessel_cell_input_fuzzer
  ${CMAKE_CURRENT_LIST_DIR}/TesselCellInputFuzzer.cpp
  LIBS tessel_grid)
