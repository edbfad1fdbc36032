#pragma once
// The casebook server client: created last of the singletons at module load, and one per editor frame,
// destroyed with its owner. The core only asks which action a host requested for the casebook.

#include <cstdint>

class ICasebookCloud {
public:
  virtual ~ICasebookCloud() = default;
  // The action the host's command line requested: 0 none, 1 view, 2 check out, 3 cancel, 4 check in.
  virtual std::int32_t GetAction() const = 0;
};
