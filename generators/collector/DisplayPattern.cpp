#include "generators/collector/DisplayPattern.h"

#include "generators/collector/FormItemInfoCls.h"

namespace generators {

bool MatchDisplayPattern(std::string_view pattern, std::string_view text)
{
  // "*" is no regular expression: the engine would reject it, so it is taken as "every text".
  if (pattern == "*")
    return true;
  return FormItemInfoCls::FirstMatch(pattern, text);
}

}  // namespace generators
