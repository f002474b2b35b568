# Options shared by every target of our own.

# Our own code builds without warnings in both builds; third-party code (GoogleTest) is exempt.
add_library(vellor_warnings INTERFACE)
target_compile_options(vellor_warnings INTERFACE -Wall -Wextra -Werror)

if(WIN32)
  # The MinGW runtime DLLs are not on a Windows machine: link them in.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # SSE2 doubles rather than x87's extended precision: both builds then compute the same bits.
  add_compile_options(-msse2 -mfpmath=sse)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501 WINVER=0x0501)
  enable_language(RC)
else()
  option(VELLOR_SANITIZE "Build host code with AddressSanitizer and UBSan" ON)
  if(VELLOR_FUZZ)
    # The fuzz targets link libFuzzer; the libraries they test carry its coverage and sanitizers.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  elseif(VELLOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# A portable library: compiled natively for the host tests and with MinGW into the deliverables.
function(vellor_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE vellor_warnings)
endfunction()
