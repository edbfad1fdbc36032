/*
 * Stores, clones and labels a lane, adding just the bike-lane byte to what kSCRgn handles.
 */
#include "streets/components/kSCLane.h"

#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "streets/components/RegionDialog.h"

IMPLEMENT_SERIAL(kSCLane, kSCRgn, SerialSchemaOf("kSCLane"))

void kSCLane::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kSCRgn::Serialize(ar);
  // The result is assigned back so that one line serves both storing and loading.
  m_bikeLane = SerializeByte(ar, m_bikeLane);
}

std::string kSCLane::Qry_RemoveLabel() const
{
  return LoadResString(kRemoveText);
}

UINT kSCLane::Qry_PropertyDialogId() const
{
  return kRegionPropertyDialog;
}

std::unique_ptr<kShape> kSCLane::Clone() const
{
  auto copy = std::make_unique<kSCLane>();
  copy->CopyRegionFrom(*this);
  copy->m_bikeLane = m_bikeLane;
  return copy;
}
