// The wall's data: construction, copies, its stored form, and the properties and flags the
// attribute panel offers.
#include "structures/walls/seWall.h"

#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(seWall, kShape, SerialSchemaOf("seWall"))

namespace {
// Schema 2 added the flag word.
constexpr JoinLineForm kWallForm{seWall::kSchema, 2, seWall::kFlagSet};

// The join pass's properties the property sheet offers: ExtStart, ExtStartN, ExtStartO, ExtStop,
// ExtStopN, ExtStopO.
constexpr WORD kFirstExtension = 33;
constexpr WORD kLastExtension = 38;

// The flag table's row of the wall's flag set with that mask.
ShapeFlagRow WallFlagRow(DWORD mask)
{
  for (const ShapeFlagRow& row : ShapeFlagTable())
    if (row.flagSet == seWall::kFlagSet && row.bit == mask)
      return row;
  return ShapeFlagRow{"", seWall::kFlagSet, mask, 0};
}
}  // namespace

seWall::seWall() : seWall(SPoint(0, 0), SPoint(0, 0)) {}

seWall::seWall(const SPoint& start, const SPoint& end) : JoinLineShape(kWallForm, start, end) {}

seWall::seWall(const seWall& other) = default;

std::unique_ptr<kShape> seWall::Clone() const
{
  return std::make_unique<seWall>(*this);
}

void seWall::Qry_AttribIds(const std::string&, std::vector<WORD>& properties, std::vector<ShapeFlagRow>& flags) const
{
  for (WORD id = kFirstExtension; id <= kLastExtension; ++id)
    properties.push_back(id);
  flags.push_back(WallFlagRow(kStartJoined));
  flags.push_back(WallFlagRow(kEndJoined));
}
