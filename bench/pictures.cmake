# Decoding today's picture formats, with and without the reduction for digitizing. The inputs
# are encoded by the distribution's libraries, so this one runs on the host only.
if(NOT WIN32)
  find_package(PNG REQUIRED)
  find_package(JPEG REQUIRED)
  vellor_benchmark(picture_bench PictureBench.cpp LIBS vellor_raster PNG::PNG JPEG::JPEG)
endif()
