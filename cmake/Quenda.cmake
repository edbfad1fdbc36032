# Helpers so that a folder declares its library and its tests in a few lines.
#
#   quenda_library(core SOURCES a.cpp b.cpp LINKS quenda_afx Boost::log)
#       -> static library quenda_core
#   quenda_tests(core SOURCES tests/aTest.cpp LINKS quenda_core [LABELS gui] [ENVIRONMENT K=V ...])
#       -> GoogleTest executable quenda_core_tests, registered with CTest and labelled "core", linked
#          with the test-support library of tests/support
#   quenda_rooms(core base settings text)
#       -> a folder of one library in rooms: every source of each room appended to core_sources and
#          every source in the room's tests/ to core_test_sources, after what the folder put there

function(quenda_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  add_library(quenda_${name} STATIC ${ARG_SOURCES})
  # A unique symbol (an inline function's static in a header) would keep the module mapped after
  # dlclose, so a host could never unload it: every library may end up inside the module.
  # (A GCC flag: clang, used only for the fuzzing build, makes no unique symbols.)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(quenda_${name} PRIVATE -fno-gnu-unique)
  endif()
  target_link_libraries(quenda_${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  quenda_precompile_headers(quenda_${name} library)
endfunction()

function(quenda_rooms name)
  set(sources ${${name}_sources})
  set(test_sources ${${name}_test_sources})
  foreach(room IN LISTS ARGN)
    file(GLOB room_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.cpp)
    file(GLOB room_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${room}/tests/*.cpp)
    list(APPEND sources ${room_sources})
    list(APPEND test_sources ${room_test_sources})
  endforeach()
  set(${name}_sources ${sources} PARENT_SCOPE)
  set(${name}_test_sources ${test_sources} PARENT_SCOPE)
endfunction()

function(quenda_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LABELS;ENVIRONMENT" ${ARGN})
  set(exe quenda_${name}_tests)
  add_executable(${exe} ${ARG_SOURCES})
  # One unity batch a folder (cmake/UnityBatches.cmake).
  set_property(TARGET ${exe} PROPERTY QUENDA_BATCH_BY_FOLDER ON)
  # Run by hand from any folder, the program enters the folders ctest gives it (below). The folders
  # are the one file's definitions, so that the batches' commands stay alike in every clone.
  set(folders ${PROJECT_SOURCE_DIR}/tests/support/TestProgramFolders.cpp)
  target_sources(${exe} PRIVATE ${folders})
  set_source_files_properties(${folders} PROPERTIES COMPILE_DEFINITIONS
    "QUENDA_TEST_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";QUENDA_TEST_BUILD_DIR=\"${PROJECT_BINARY_DIR}\";QUENDA_TEST_WORKING_DIR=\"${CMAKE_CURRENT_SOURCE_DIR}\"")
  # The language library the globals and windows load, built before any test program runs.
  if(TARGET Tavlex)
    add_dependencies(${exe} Tavlex)
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_LINKS} quenda_test_support GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_options(${exe} PRIVATE $<$<CONFIG:Test>:${QUENDA_TEST_PROGRAM_FLAGS}>)
  quenda_precompile_headers(${exe} tests)
  # Each program on a virtual X server of its own (tests/own-display): the programs run side by side.
  add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/own-display $<TARGET_FILE:${exe}> --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    LABELS "${name};${ARG_LABELS}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    ENVIRONMENT "QUENDA_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUENDA_BUILD_DIR=${PROJECT_BINARY_DIR};${ARG_ENVIRONMENT}")
endfunction()

#   quenda_benchmark(storage SOURCES StorageBench.cpp LINKS quenda_storage)
#       -> Google Benchmark executable bench_storage; built, never run by the tests
function(quenda_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LINKS} benchmark::benchmark_main)
endfunction()
