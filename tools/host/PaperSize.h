#pragma once
// The paper sizes a file printer of the host takes, by name.

#include <optional>
#include <string>

struct PaperSize {
  double widthInches = 0;
  double heightInches = 0;
};

// The size of the paper "letter", "a4" or "legal", the name in any case; none for another name.
std::optional<PaperSize> FindPaperSize(const std::string& name);
