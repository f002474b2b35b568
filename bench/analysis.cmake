# Colour-map build against a plain copy, centroid snaps and long traces.
if(WIN32)
  vellor_benchmark(analysis_bench AnalysisBench.cpp LIBS vellor_analysis install_win32_user_interface)
else()
  vellor_benchmark(analysis_bench AnalysisBench.cpp LIBS vellor_analysis install_test_user_interface)
endif()
