#include "core/tables/DocPropertyInt.h"

#include "core/seams/ICasebookDocument.h"

#include <cstdlib>

int Qry_DocPropertyInt(const ICasebookDocument& document, std::uint16_t property)
{
  return std::atoi(document.GetDocProperty(property).c_str());
}
