#pragma once
// The document template of casebooks for hosts that open documents through a document manager. The
// module itself uses its product compatibility rule when it opens a casebook.

#include <string_view>

class CCasebookDocTemplate {
public:
  // Whether the running product may read (and so edit) a file whose header names `fileProduct`:
  //   "Plenwick", "Nuvax", "Quarnell"  every product
  //   "Brantis"   "Talmuir", "Colvane", "Moravel", "Brantis"
  //   "Moravel"   "Talmuir", "Colvane", "Moravel"
  //   "Colvane"   "Talmuir", "Colvane"
  //   "Talmuir"   "Talmuir"
  //   any other   none
  // Names are compared exactly, letter case included.
  static bool IsProductReadable(std::string_view fileProduct, std::string_view runningProduct);
};
