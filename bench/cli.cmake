# vellor-cli's points listing, natively and under Wine.
vellor_benchmark(cli_points_bench CliPointsBench.cpp LIBS vellor_cli_commands classlib_console)

# Many pictures per vellor-cli process against one per process, at several core counts: a
# script, since it measures whole processes; it also runs the Windows tree's program under Wine.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CliBatchBench.sh.in ${CMAKE_BINARY_DIR}/benchmarks/cli_batch_bench
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
  WORLD_EXECUTE)
add_dependencies(benchmarks vellor-cli)
