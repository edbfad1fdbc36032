#pragma once
// The one error the office models throw for a package they cannot read or write: the message names
// the part (or the file) at fault, for the caller's log.

#include <stdexcept>
#include <string>

namespace office {

class PackageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace office
