# Opening a session whose data set has a name of many megabytes: the time must grow with the
# length, not with its square.
vellor_benchmark(session_name_bench ${CMAKE_CURRENT_LIST_DIR}/SessionNameBench.cpp
  LIBS vellor_document classlib_console)
