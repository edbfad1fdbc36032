/*
 * Stores, clones and labels a street divider, leaving all but the divider kind to kSCRgn.
 */
#include "streets/components/kSCDiv.h"

#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "streets/components/RegionDialog.h"

IMPLEMENT_SERIAL(kSCDiv, kSCRgn, SerialSchemaOf("kSCDiv"))

void kSCDiv::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kSCRgn::Serialize(ar);
  m_dividerKind = SerializeByte(ar, m_dividerKind);
}

std::string kSCDiv::Qry_RemoveLabel() const
{
  return LoadResString(kRemoveText);
}

UINT kSCDiv::Qry_PropertyDialogId() const
{
  return kRegionPropertyDialog;
}

std::unique_ptr<kShape> kSCDiv::Clone() const
{
  auto copy = std::make_unique<kSCDiv>();
  copy->CopyRegionFrom(*this);
  // CopyRegionFrom gets only the region part; without this line the clone would keep kind 0.
  copy->m_dividerKind = m_dividerKind;
  return copy;
}
