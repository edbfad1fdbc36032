// Compiled into every test program with the folders ctest gives it (cmake/Quenda.cmake), so that the
// program run by hand from any folder finds what it finds under ctest: the source and build folders in
// QUENDA_SOURCE_DIR and QUENDA_BUILD_DIR (unless already set) and its folder's sources as the working
// folder. It runs before the program's static initialisers, some of which load the language library
// from the build folder as the program starts.

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

__attribute__((constructor(101))) void EnterTheTestFolders()
{
  setenv("QUENDA_SOURCE_DIR", QUENDA_TEST_SOURCE_DIR, 0);
  setenv("QUENDA_BUILD_DIR", QUENDA_TEST_BUILD_DIR, 0);
  if (chdir(QUENDA_TEST_WORKING_DIR) != 0)
    std::perror("cannot enter the test's folder " QUENDA_TEST_WORKING_DIR);
}

}  // namespace
