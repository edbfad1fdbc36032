# Precompiled headers for the heavy headers that rarely change: the standard library in every library
# and test program, GoogleTest in the test programs, wx in the targets that use it.
#
# One precompiled header of each kind is built and shared by the targets of that kind. GCC takes a
# precompiled header only when the flags that shape it match (-fPIC or -fPIE, -pthread and
# _FILE_OFFSET_BITS from wx, sanitizers), so libraries and test programs, with and without wx, each have
# their own, and a target with a sanitizer gets one of its own. A target whose flags still differ is
# compiled without it and the compiler says so with -Winvalid-pch: scripts/build-stats counts those.
#
# They pay only where each file compiles alone: in unity batches the heavy headers are read once per
# batch already, and loading a precompiled header of about 100 MB costs as much as it saves (measured
# in bench/README.md), so they are on by default only without QUENDA_UNITY.
#
# `scripts/build-stats --plain` builds with neither, every file on its own, so that neither hides a
# missing include.
if(QUENDA_UNITY)
  option(QUENDA_PCH "Precompile the heavy, stable headers" OFF)
else()
  option(QUENDA_PCH "Precompile the heavy, stable headers" ON)
endif()

set(QUENDA_PCH_STANDARD
  <algorithm> <array> <cstdint> <cstdlib> <cstring> <filesystem> <fstream> <functional> <map> <memory>
  <mutex> <optional> <sstream> <string> <string_view> <utility> <vector>)
set(QUENDA_PCH_TESTS <gtest/gtest.h>)
set(QUENDA_PCH_WX <wx/wx.h>)

#   quenda_precompile_headers(target library|tests)
#       -> the target uses the shared precompiled header of its kind and signature. The signature is read
#          when its folder is done (the imported targets it links are seen only there, and its own flags
#          are final), the precompiled headers are given out when the whole tree is.
function(quenda_precompile_headers target kind)
  if(QUENDA_PCH)
    # A deferred call expands its arguments when it runs: pass the values, not the variables.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL quenda_record_precompile_signature [[${target}]] [[${kind}]])")
  endif()
endfunction()

# What the targets that target links add to its compile line and that decides whether a precompiled
# header fits: compile options (-pthread and the like) and the system's feature macros (_REENTRANT,
# _FILE_OFFSET_BITS ...), in the order found, and whether wx is among them.
function(quenda_precompile_signature target options_out definitions_out wx_out)
  set(seen ${target})
  set(pending ${target})
  set(options "")
  set(definitions "")
  set(with_wx FALSE)
  while(pending)
    list(POP_FRONT pending current)
    if(current STREQUAL "quenda_wx_toolkit")
      set(with_wx TRUE)
    endif()
    if(NOT current STREQUAL target)
      get_target_property(current_options ${current} INTERFACE_COMPILE_OPTIONS)
      get_target_property(current_definitions ${current} INTERFACE_COMPILE_DEFINITIONS)
      list(APPEND options ${current_options})
      foreach(definition IN LISTS current_definitions)
        if(definition MATCHES "^-?D?_[A-Z]")
          list(APPEND definitions ${definition})
        endif()
      endforeach()
    endif()
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS direct interface)
      if(TARGET "${link}" AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  list(FILTER options EXCLUDE REGEX "-NOTFOUND$")
  list(REMOVE_DUPLICATES options)
  list(REMOVE_DUPLICATES definitions)
  list(SORT options)
  list(SORT definitions)
  set(${options_out} ${options} PARENT_SCOPE)
  set(${definitions_out} ${definitions} PARENT_SCOPE)
  set(${wx_out} ${with_wx} PARENT_SCOPE)
endfunction()

function(quenda_precompiled_header_list kind with_wx out)
  set(headers ${QUENDA_PCH_STANDARD})
  if(kind STREQUAL "tests")
    list(APPEND headers ${QUENDA_PCH_TESTS})
  endif()
  if(with_wx)
    list(APPEND headers ${QUENDA_PCH_WX})
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The target that builds one shared precompiled header, with the flags of the targets that use it: a
# library's -fPIC and -fno-gnu-unique or a test program's -fPIE and GoogleTest's definitions, and the
# options and feature macros of their signature.
function(quenda_precompiled_header_host host kind with_wx options definitions)
  set(source ${PROJECT_BINARY_DIR}/precompiled/${host}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Builds the shared precompiled header ${host}.\n")
  add_library(${host} OBJECT ${source})
  quenda_precompiled_header_list(${kind} ${with_wx} headers)
  target_precompile_headers(${host} PRIVATE ${headers})
  if(kind STREQUAL "tests")
    set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${host} PRIVATE -fPIE)
    target_link_libraries(${host} PRIVATE GTest::gtest)
  else()
    target_compile_options(${host} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  endif()
  if(with_wx)
    target_link_libraries(${host} PRIVATE quenda_wx_toolkit)
  endif()
  target_compile_options(${host} PRIVATE ${options})
  target_compile_definitions(${host} PRIVATE ${definitions})
endfunction()

function(quenda_record_precompile_signature target kind)
  get_target_property(own_options ${target} COMPILE_OPTIONS)
  quenda_precompile_signature(${target} options definitions with_wx)
  if(own_options MATCHES "-fsanitize")
    # A sanitizer changes the macros the standard headers test: such a target precompiles its own.
    quenda_precompiled_header_list(${kind} ${with_wx} headers)
    target_precompile_headers(${target} PRIVATE ${headers})
  else()
    string(REPLACE ";" "," options "${options}")
    string(REPLACE ";" "," definitions "${definitions}")
    set_property(GLOBAL APPEND PROPERTY QUENDA_PCH_TARGETS "${target}|${kind}|${with_wx}|${options}|${definitions}")
  endif()
endfunction()

# Runs once the whole tree is configured: targets of one kind and signature share a precompiled header,
# built by a target made here, at the top, so that no folder's own settings reach it.
function(quenda_apply_precompiled_headers)
  get_property(entries GLOBAL PROPERTY QUENDA_PCH_TARGETS)
  set(signatures "")
  set(hosts "")
  foreach(entry IN LISTS entries)
    string(FIND "${entry}" "|" split)
    string(SUBSTRING "${entry}" 0 ${split} target)
    math(EXPR split "${split} + 1")
    string(SUBSTRING "${entry}" ${split} -1 signature)
    list(FIND signatures "${signature}" index)
    if(index EQUAL -1)
      string(REPLACE "|" ";" fields "${signature}")
      list(GET fields 0 kind)
      list(GET fields 1 with_wx)
      list(GET fields 2 options)
      list(GET fields 3 definitions)
      string(REPLACE "," ";" options "${options}")
      string(REPLACE "," ";" definitions "${definitions}")
      set(host quenda_pch_${kind})
      if(with_wx)
        string(APPEND host _wx)
      endif()
      set(base ${host})
      set(count 1)
      while(host IN_LIST hosts)
        math(EXPR count "${count} + 1")
        set(host ${base}_${count})
      endwhile()
      quenda_precompiled_header_host(${host} ${kind} ${with_wx} "${options}" "${definitions}")
      list(LENGTH signatures index)
      list(APPEND signatures "${signature}")
      list(APPEND hosts ${host})
    endif()
    list(GET hosts ${index} host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL quenda_apply_precompiled_headers)
