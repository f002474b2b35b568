# Each decoder of today's picture formats through the program's wrapper, one line a target.
find_package(ZLIB REQUIRED)
vellor_fuzz_target(png_fuzzer PictureFuzzer.cpp LIBS vellor_raster ZLIB::ZLIB)
vellor_fuzz_target(jpeg_fuzzer PictureFuzzer.cpp LIBS vellor_raster)
vellor_fuzz_target(gif_fuzzer PictureFuzzer.cpp LIBS vellor_raster)
vellor_fuzz_target(tiff_fuzzer PictureFuzzer.cpp LIBS vellor_raster)
foreach(format Png Jpeg Gif Tiff)
  string(TOLOWER ${format} name)
  target_compile_definitions(${name}_fuzzer PRIVATE PICTURE_FORMAT=k${format})
endforeach()
# A PNG with wrong checksums stops the decoder before anything of interest.
target_compile_definitions(png_fuzzer PRIVATE REPAIR_PNG_CHECKSUMS)
