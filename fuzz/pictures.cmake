# Each decoder of today's picture formats through the program's wrapper.
foreach(format Png Jpeg Gif Tiff)
  string(TOLOWER ${format} name)
  vellor_fuzz_target(${name}_fuzzer PictureFuzzer.cpp LIBS vellor_raster)
  target_compile_definitions(${name}_fuzzer PRIVATE PICTURE_FORMAT=k${format})
endforeach()
