// quenda-sample-casebook FILE: writes the casebook of the main job as a new file.

#include "SampleCasebook.h"

#include <iostream>

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::cerr << "usage: quenda-sample-casebook FILE" << std::endl;
    return 2;
  }
  std::string error;
  if (!WriteSampleCasebook(argv[1], error)) {
    std::cerr << "quenda-sample-casebook: " << error << std::endl;
    return 1;
  }
  return 0;
}
