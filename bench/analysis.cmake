# Colour-map build against a plain copy, centroid snaps and long traces.
if(WIN32)
  vellor_benchmark(analysis_bench analysis_bench.cpp LIBS vellor_analysis classlib_ui_win32)
else()
  vellor_benchmark(analysis_bench analysis_bench.cpp LIBS vellor_analysis classlib_ui_test)
endif()
