# Session save and open, and the export, of 10 data sets of 100,000 points each.
vellor_benchmark(document_bench ${CMAKE_CURRENT_LIST_DIR}/DocumentBench.cpp
  LIBS vellor_document classlib_console)
