# Builds under the sanitizers, each in a build folder of its own (the flags change every object file).
#
#   -DQUENDA_SANITIZE=ON   everything with AddressSanitizer, UndefinedBehaviorSanitizer and
#                          LeakSanitizer; any report fails the test that caused it (scripts/test --sanitize)
#   -DQUENDA_FUZZ=ON       clang only: every library instrumented for libFuzzer under the same
#                          sanitizers, and the harnesses in fuzz/ (scripts/fuzz)

option(QUENDA_SANITIZE "Build everything with ASan, UBSan and LSan" OFF)
option(QUENDA_FUZZ "Build the libFuzzer harnesses with clang" OFF)

set(QUENDA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(QUENDA_SANITIZE)
  add_compile_options(${QUENDA_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

if(QUENDA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUENDA_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(${QUENDA_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
endif()
