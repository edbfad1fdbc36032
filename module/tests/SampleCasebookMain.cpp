// quenda-sample-casebook FOLDER: writes the symbol set and the casebook of the main job into the folder.

#include "SampleCasebook.h"

#include <iostream>

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::cerr << "usage: quenda-sample-casebook FOLDER" << std::endl;
    return 2;
  }
  std::string error;
  if (!WriteSampleFiles(argv[1], error)) {
    std::cerr << "quenda-sample-casebook: " << error << std::endl;
    return 1;
  }
  return 0;
}
