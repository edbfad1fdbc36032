#pragma once
// What a generator program tells its run about itself: the folder it was started from and the
// version its log header shows.

#include <string>

namespace generators {

// The folder of the running program's file, without a trailing separator.
std::string ProgramFolder();

// Major, minor and revision of the product's version, joined with ".".
std::string ProgramVersion();

}  // namespace generators
