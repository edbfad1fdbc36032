// The navigation item's record, its tool tip and its constant answers.
#include "shapes-symbols/symbol/kNavItem.h"

#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kNavItem, kRSymb, SerialSchemaOf("kNavItem"))

kNavItem::kNavItem() = default;

// The base constructor leaves the caller's vector empty and skips null entries.
kNavItem::kNavItem(std::vector<std::unique_ptr<kShape>>& members) : kRSymb(members) {}

void kNavItem::Serialize(CArchive& ar)
{
  // The byte read back is dropped, so a stored schema number does not change how the rest loads.
  SerializeByte(ar, kSchema);
  kRSymb::Serialize(ar);
}

std::unique_ptr<kIconToolTip> kNavItem::Qry_ToolTip() const
{
  for (const auto& member : Qry_WorldCopyMembers().Qry_Members()) {
    // Draw_Caption sets or clears this bit at each paint, so the answer reflects the last
    // painting.
    if (member->Qry_StateFlag(kCaptionShortened) == 0)
      continue;
    // Draw skips empty captions without updating their bit, so a stale one can remain here.
    if (const std::string caption = member->GetName(); !caption.empty())
      return std::make_unique<kIconToolTip>(caption, member->Qry_Bounds(), member->Qry_Id());
  }
  return nullptr;
}

bool kNavItem::Qry_RotateEnabled() const
{
  return false;
}
