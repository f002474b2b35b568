# vellor-cli's -f text: a script or a list of jobs, read and split, never run.
vellor_fuzz_target(cli_jobs_fuzzer ${CMAKE_CURRENT_LIST_DIR}/CliJobsFuzzer.cpp
  LIBS vellor_cli_commands install_test_user_interface)
