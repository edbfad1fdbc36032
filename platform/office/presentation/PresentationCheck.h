#pragma once
// What an office suite would fault in a presentation as a save would write it, one line each: the
// package's problems, and ids that are not unique or out of their ranges. Empty for a sound one.

#include <string>
#include <vector>

namespace office {

class Presentation;

std::vector<std::string> PresentationProblems(const Presentation& presentation);

}  // namespace office
