#pragma once
// The casebook server client: created last of the singletons at module load, and one per editor frame,
// destroyed with its owner. The core asks only what a host's command line requested of it.

#include <cstdint>
#include <string>

class ICasebookCloud {
public:
  virtual ~ICasebookCloud() = default;
  // The action the host's command line requested: 0 none, 1 view, 2 check out, 3 cancel, 4 check in.
  virtual std::int32_t GetAction() const = 0;
  // The casebook the host named on its command line, which the server page selects; empty when none.
  virtual std::string GetCasebookGuid() const { return {}; }
};
