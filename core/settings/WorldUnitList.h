#pragma once
// The unit words of lengths in the current language, taken from the language library.

#include "core/settings/kWorldUnit.h"

#include <memory>
#include <string>
#include <vector>

struct WorldUnitList {
  std::vector<std::shared_ptr<kWorldUnit>> units;  // search order: inch, foot, centimetre, metre, point
  std::vector<std::string> pointWords;             // the words that mean typographic points
};

// One record per word of strings 6642 (inch), 6641 (foot), 6644 (centimetre), 6645 (metre) and 6648
// (point), each string split at '|'; a string that does not load adds nothing. The point words are
// string 6648's words again.
WorldUnitList BuildWorldUnitList();
