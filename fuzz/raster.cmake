# The picture readers and the rules every new picture passes.
vellor_fuzz_target(bmp_fuzzer BmpFuzzer.cpp LIBS vellor_raster vellor_analysis install_test_user_interface)
vellor_fuzz_target(pcx_fuzzer PcxFuzzer.cpp LIBS vellor_raster)
