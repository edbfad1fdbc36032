#pragma once
// The number of the run's error a call raised, for the tests of calls that fail to their caller.

#include "generators/base/GeneratorError.h"

#include <string>

namespace generators {

// The run's error the call raised; 0 when it raised none.
template <class Call>
int ErrorOf(Call&& call, std::string* description = nullptr)
{
  try {
    call();
  } catch (const GeneratorError& error) {
    if (description)
      *description = error.Description();
    return error.Number();
  }
  return 0;
}

}  // namespace generators
