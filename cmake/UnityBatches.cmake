# Unity batches that name their sources relative to the source tree.
#
# CMake's own batch files include each source by its absolute path, so the same batch differs from one
# clone to another and the compiler cache finds it only after preprocessing it. These batches hold the
# same sources in the same order and size as CMake's (C++ sources in the target's order, eight to a
# batch, leaving out the sources CMake leaves out), but write `#include "folder/File.cpp"`, found through
# the source tree's include path: a batch is byte-identical in every clone and hits the cache directly.
#
# The batches are made when the whole tree has been read, for every target that asks for a unity build;
# such a target's own unity build is then switched off.

set(QUENDA_UNITY_BATCH_SIZE 8)

# Source properties that make CMake compile a file alone.
set(quenda_unity_alone_properties
  SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES GENERATED
  HEADER_FILE_ONLY)

function(quenda_unity_source_is_batched result source directory)
  set(${result} FALSE PARENT_SCOPE)
  if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
    return()
  endif()
  foreach(property IN LISTS quenda_unity_alone_properties)
    get_source_file_property(value ${source} DIRECTORY ${directory} ${property})
    if(value)
      return()
    endif()
  endforeach()
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source} NORMALIZE inside)
  if(inside)
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(quenda_unity_write_batch target index includes)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch ${binary_dir}/CMakeFiles/${target}.dir/Batches/batch_${index}.cxx)
  set(content "/* Unity batch of ${target} */\n")
  foreach(include IN LISTS includes)
    string(APPEND content "\n#include \"${include}\"\n")
  endforeach()
  # Written only when it changes, so that a new configure run does not rebuild the batch.
  file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
  set(quenda_unity_batch ${batch} PARENT_SCOPE)
endfunction()

function(quenda_unity_batch_target target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(directory ${target} SOURCE_DIR)
  if(NOT sources)
    return()
  endif()
  set(kept "")
  set(pending "")
  set(index 0)
  foreach(entry IN LISTS sources)
    if(entry MATCHES "\\$<")
      list(APPEND kept ${entry})
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH entry BASE_DIRECTORY ${directory} NORMALIZE OUTPUT_VARIABLE source)
    quenda_unity_source_is_batched(batched ${source} ${directory})
    if(NOT batched)
      list(APPEND kept ${source})
      continue()
    endif()
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    list(APPEND pending ${relative})
    list(LENGTH pending count)
    if(count EQUAL QUENDA_UNITY_BATCH_SIZE)
      quenda_unity_write_batch(${target} ${index} "${pending}")
      list(APPEND kept ${quenda_unity_batch})
      math(EXPR index "${index} + 1")
      set(pending "")
    endif()
  endforeach()
  if(pending)
    quenda_unity_write_batch(${target} ${index} "${pending}")
    list(APPEND kept ${quenda_unity_batch})
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
  set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
endfunction()

function(quenda_unity_batch_directory directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity AND NOT type STREQUAL "INTERFACE_LIBRARY")
      quenda_unity_batch_target(${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quenda_unity_batch_directory(${subdirectory})
  endforeach()
endfunction()

function(quenda_unity_batch_tree)
  quenda_unity_batch_directory(${PROJECT_SOURCE_DIR})
endfunction()

if(QUENDA_UNITY)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quenda_unity_batch_tree)
endif()
