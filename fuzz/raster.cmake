# The picture readers and the rules every new picture passes.
vellor_fuzz_target(bmp_fuzzer bmp_fuzzer.cpp LIBS vellor_raster vellor_analysis install_test_user_interface)
vellor_fuzz_target(pcx_fuzzer pcx_fuzzer.cpp LIBS vellor_raster)
