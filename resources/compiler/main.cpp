// quenda-rescomp FOLDER OUTPUT.c: compiles the resource sources in FOLDER into the C source of a
// resource library. The output is rewritten only when its content changes, so an unchanged library
// is not relinked.

#include "resources/compiler/LibrarySource.h"
#include "resources/compiler/ResourceSources.h"

#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::cerr << "usage: quenda-rescomp FOLDER OUTPUT.c\n";
    return 2;
  }
  try {
    const std::string source = WriteLibrarySource(CollectResources(argv[1]));
    {
      std::ifstream existing(argv[2], std::ios::binary);
      if (existing && std::string(std::istreambuf_iterator<char>(existing), {}) == source)
        return 0;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) {
      std::cerr << argv[2] << ": cannot be written\n";
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
