# The sanitized build, in a build folder of its own (the flags change every object file):
#
#   -DQUENDA_SANITIZE=ON   clang only: everything under AddressSanitizer, UndefinedBehaviorSanitizer and
#                          LeakSanitizer, every object also instrumented for libFuzzer, and the harnesses
#                          of fuzz/ beside the test programs. One build serves both: any report fails the
#                          test that caused it (scripts/test --sanitize), and the harnesses fuzz the same
#                          libraries (scripts/fuzz). The instrumentation only counts coverage where no
#                          fuzzer runs, so the test programs link as usual.

option(QUENDA_SANITIZE "Build everything with ASan, UBSan and LSan, instrumented for the fuzzing harnesses" OFF)

set(QUENDA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(QUENDA_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUENDA_SANITIZE needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(${QUENDA_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
endif()

#   -DQUENDA_THREAD_SANITIZE=ON   clang only: everything under ThreadSanitizer, in a build folder of its
#                                 own (scripts/build --thread): it cannot share a process with ASan. Only
#                                 the test programs that start threads are built and run (scripts/test
#                                 --thread); a data race fails the test program that showed it.
option(QUENDA_THREAD_SANITIZE "Build everything with ThreadSanitizer" OFF)

if(QUENDA_THREAD_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUENDA_THREAD_SANITIZE needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(QUENDA_SANITIZE)
    message(FATAL_ERROR "QUENDA_THREAD_SANITIZE and QUENDA_SANITIZE cannot be built together")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# A shared library must resolve all its symbols when linked, so that a missing one shows at build time
# rather than when a host loads it. Under clang's sanitizers the runtime lives in the program that loads
# the library, never in the library, so there the check cannot hold.
if(QUENDA_SANITIZE OR QUENDA_THREAD_SANITIZE)
  set(QUENDA_NO_UNDEFINED "")
else()
  set(QUENDA_NO_UNDEFINED -Wl,--no-undefined)
endif()
