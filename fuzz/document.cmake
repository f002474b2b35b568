# The session file reader: every byte of a corrupt file, with the picture and mask it brings.
vellor_fuzz_target(session_fuzzer ${CMAKE_CURRENT_LIST_DIR}/SessionFuzzer.cpp
  LIBS vellor_document analysis_test_doubles install_test_user_interface)
# Export Table's option words, and the table they make.
vellor_fuzz_target(table_options_fuzzer ${CMAKE_CURRENT_LIST_DIR}/TableOptionsFuzzer.cpp
  LIBS vellor_document)
