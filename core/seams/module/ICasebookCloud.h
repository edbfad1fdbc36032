#pragma once
// The casebook server client: created last of the singletons at module load, destroyed with the
// module object; the core calls nothing else on it.

class ICasebookCloud {
public:
  virtual ~ICasebookCloud() = default;
};
