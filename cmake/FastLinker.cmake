# The many test programs each link large archives: a faster linker than GNU ld pays on every build.
# QUENDA_LINKER picks one (mold, lld or default); empty takes the first of mold and lld the compiler
# accepts, so a machine without either still builds with the default linker.
set(QUENDA_LINKER "" CACHE STRING "Linker for -fuse-ld (mold, lld or default); empty picks the fastest found")

include(CheckLinkerFlag)
if(QUENDA_LINKER STREQUAL "")
  set(quenda_linker_candidates mold lld)
elseif(QUENDA_LINKER STREQUAL "default")
  set(quenda_linker_candidates "")
else()
  set(quenda_linker_candidates ${QUENDA_LINKER})
endif()
foreach(linker IN LISTS quenda_linker_candidates)
  check_linker_flag(CXX "-fuse-ld=${linker}" QUENDA_LINKER_${linker}_WORKS)
  if(QUENDA_LINKER_${linker}_WORKS)
    add_link_options(-fuse-ld=${linker})
    message(STATUS "Linking with ${linker}")
    break()
  elseif(NOT QUENDA_LINKER STREQUAL "")
    message(FATAL_ERROR "QUENDA_LINKER=${QUENDA_LINKER} is not a linker the compiler can use")
  endif()
endforeach()
