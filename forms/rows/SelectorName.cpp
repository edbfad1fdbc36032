/*
 * Turns a selector name into the name to look up from the current shape: relative to its row, by
 * its instance index, or unchanged when neither applies.
 */
#include "forms/rows/SelectorName.h"

#include "drawing/rows/kFormRowHelper.h"
#include "forms/formulas/ReferenceNames.h"
#include "forms/items/formItem.h"

std::string SelectorLookupName(const kShape& current, const std::string& name)
{
  const auto* item = dynamic_cast<const formItem*>(&current);
  if (item == nullptr)
    return name;
  if (!item->Qry_Property(formItem::kPropRowKey).empty()) {
    if (name.find(':') == std::string::npos)
      return item->Qry_ResolveRelativeName(":" + name);
    // Reached only by names containing a colon; one such as "A:B" passes unchanged.
    if (name.starts_with(':') || name.starts_with('-'))
      return item->Qry_ResolveRelativeName(name);
    return name;
  }
  if (item->Qry_StateFlag(kFormRowHelper::kDynamicRowMark) != 0)
    return ReplaceInstanceIndex(name, item->Qry_Property(formItem::kPropInstanceIndex));
  return name;
}
