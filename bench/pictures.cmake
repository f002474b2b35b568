# Decoding today's picture formats, with and without the reduction for digitizing. The inputs
# are encoded by the distribution's libraries, so this one runs on the host only.
if(NOT WIN32)
  find_package(PNG REQUIRED)
  find_package(JPEG REQUIRED)
  vellor_benchmark(picture_bench PictureBench.cpp BenchEncoders.cpp LIBS vellor_raster PNG::PNG JPEG::JPEG)
endif()
# Peak memory per pixel of loading each of today's formats.
if(NOT WIN32)
  find_package(GIF REQUIRED)
  find_package(TIFF REQUIRED)
  vellor_benchmark(picture_memory_bench PictureMemoryBench.cpp BenchEncoders.cpp
    LIBS vellor_raster PNG::PNG JPEG::JPEG GIF::GIF TIFF::TIFF)
endif()
