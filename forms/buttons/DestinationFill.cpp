/*
 * Looks a destination name up with a linear scan of the entry items that skips null slots, and
 * sets the found item's text before sending it, so that the send works on the new text.
 */
#include "forms/buttons/DestinationFill.h"

#include "afx/TextUtil.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/feItem.h"

namespace destinations {

feItem* Find(const FormEntryItems& items, const std::string& name)
{
  if (name.empty())
    return nullptr;
  for (int index = 0; index < items.Qry_Count(); ++index)
    if (feItem* item = items.Qry_Item(index); item != nullptr && TextUtil::EqualsNoCase(item->GetName(), name))
      return item;
  return nullptr;
}

bool Fill(const FormEntryItems& items, const std::string& name, const std::string& text)
{
  feItem* item = Find(items, name);
  if (item == nullptr)
    return false;
  item->SetText(text);
  item->Exec_SendText(true);
  return true;
}

}  // namespace destinations
