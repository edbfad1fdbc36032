#pragma once
// The run's log beside its data file: "tmp_" + the data file's base name + ".log" in the data file's
// folder (the current folder for a bare name), started with its header.

#include <string>

namespace generators {

class ErrorClass;

void SetUpRunLog(ErrorClass& log, const std::string& dataFile, const std::string& version);

}  // namespace generators
