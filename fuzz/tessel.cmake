# The grid library's two parsers: the persisted property stream and the registrar scripts.
vellor_fuzz_target(tessel_property_stream_fuzzer
  ${CMAKE_CURRENT_LIST_DIR}/tessel_property_stream_fuzzer.cpp
  LIBS tessel_grid)
vellor_fuzz_target(tessel_registry_script_fuzzer
  ${CMAKE_CURRENT_LIST_DIR}/tessel_registry_script_fuzzer.cpp
  ${PROJECT_SOURCE_DIR}/tests/host/tessel/fake_registry.cpp
  LIBS platform_component)
target_include_directories(tessel_registry_script_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/tests/host/tessel)
