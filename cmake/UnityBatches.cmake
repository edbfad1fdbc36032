# Unity batches that name their sources relative to the source tree.
#
# CMake's own batch files include each source by its absolute path, so the same batch differs from one
# clone to another and the compiler cache finds it only after preprocessing it. These batches write
# `#include "folder/File.cpp"`, found through the source tree's include path: a batch is byte-identical
# in every clone and hits the cache directly.
#
# A library's batches hold the same sources in the same order and size as CMake's (C++ sources in the
# target's order, as many to a batch as the target's UNITY_BUILD_BATCH_SIZE, leaving out the sources
# CMake leaves out). A test program's batch holds the test sources of one folder and is named after it:
# batches of a fixed size moved every later test into another batch when one test file was added, so
# that two tests that had never met could suddenly share their file-local names; here a new test file
# joins its own folder's batch and no other test moves. scripts/check-unity-batches holds the tree to
# that.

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

# Writes the batch `name` of the target, including `includes`; its path in quenda_unity_batch.
function(quenda_unity_write_batch target name includes)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(batch ${binary_dir}/Batches/${target}/${name}.cxx)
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
  get_target_property(batch_size ${target} UNITY_BUILD_BATCH_SIZE)
  get_target_property(by_folder ${target} QUENDA_BATCH_BY_FOLDER)
  if(NOT sources)
    return()
  endif()
  set(kept "")
  set(pending "")
  set(index 0)
  # By folder: the folders in the order of their first source, each folder's sources in in_<folder>.
  set(folders "")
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
    if(by_folder)
      cmake_path(GET relative PARENT_PATH folder)
      if(NOT folder IN_LIST folders)
        list(APPEND folders ${folder})
      endif()
      list(APPEND in_${folder} ${relative})
      continue()
    endif()
    list(APPEND pending ${relative})
    list(LENGTH pending count)
    if(count EQUAL batch_size)
      quenda_unity_write_batch(${target} batch_${index} "${pending}")
      list(APPEND kept ${quenda_unity_batch})
      math(EXPR index "${index} + 1")
      set(pending "")
    endif()
  endforeach()
  if(pending)
    quenda_unity_write_batch(${target} batch_${index} "${pending}")
    list(APPEND kept ${quenda_unity_batch})
  endif()
  foreach(folder IN LISTS folders)
    string(REPLACE "/" "_" name "${folder}")
    quenda_unity_write_batch(${target} ${name} "${in_${folder}}")
    list(APPEND kept ${quenda_unity_batch})
  endforeach()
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
