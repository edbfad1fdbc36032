#pragma once
// The class names of a style chain after its head, in chain order.

#include "shapes/styles/kBaseStyle.h"

#include <string>
#include <vector>

inline std::vector<std::string> ChainNames(const kBaseStyle& head)
{
  std::vector<std::string> names;
  for (const kBaseStyle* component = head.Qry_Next(); component; component = component->Qry_Next())
    names.emplace_back(component->GetRuntimeClass()->m_lpszClassName);
  return names;
}
