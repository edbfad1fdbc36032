/*
 * Turns a region into a shoulder with its own schema byte ahead of the region's record, its own
 * label and dialog, and a Clone that fills a new shoulder through CopyRegionFrom.
 */
#include "streets/components/kSCShldr.h"

#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "streets/components/RegionDialog.h"

IMPLEMENT_SERIAL(kSCShldr, kSCRgn, SerialSchemaOf("kSCShldr"))

void kSCShldr::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kSCRgn::Serialize(ar);
}

std::string kSCShldr::Qry_RemoveLabel() const
{
  return LoadResString(kRemoveText);
}

UINT kSCShldr::Qry_PropertyDialogId() const
{
  return kRegionPropertyDialog;
}

std::unique_ptr<kShape> kSCShldr::Clone() const
{
  auto copy = std::make_unique<kSCShldr>();
  copy->CopyRegionFrom(*this);
  return copy;
}
