# Export Table: 10^6 rows in both layouts, beside printf of the same numbers.
vellor_benchmark(table_bench ${CMAKE_CURRENT_LIST_DIR}/TableBench.cpp
  LIBS vellor_document classlib_console)
