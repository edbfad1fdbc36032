/*
 * Fetches a document property's text and lets AtoiClamped turn it into a number.
 */
#include "core/tables/DocPropertyInt.h"

#include "core/base/StringHelpers.h"
#include "core/seams/casebook/ICasebookDocument.h"

int Qry_DocPropertyInt(const ICasebookDocument& document, std::uint16_t property)
{
  return AtoiClamped(document.GetDocProperty(property));
}
