# Erase Grid Lines on a large plot against the colour-map build.
if(WIN32)
  vellor_benchmark(gridline_bench GridLineBench.cpp LIBS vellor_analysis install_win32_user_interface)
else()
  vellor_benchmark(gridline_bench GridLineBench.cpp LIBS vellor_analysis install_test_user_interface)
endif()
