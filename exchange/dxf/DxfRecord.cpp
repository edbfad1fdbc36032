/*
 * Turns a run of pairs into a lookup by group code and reads typed values from it, with a default
 * for an absent group. GatherDxfGroup fills the record first, and the Group functions then look
 * groups up through FindGroup. A record holds addresses of the vector's elements, so the vector
 * must not grow or go away while the record is in use.
 */
#include "exchange/dxf/DxfRecord.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// Below this, an extrusion's x and y parts leave its object x axis on the world's x axis (the
// arbitrary axis rule of DXF).
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;

}  // namespace

void GatherDxfGroup(const std::vector<CDxfPair>& pairs, std::size_t start, DxfRecord& record, int stopCode)
{
  record.clear();
  for (std::size_t index = start; index < pairs.size(); ++index) {
    const CDxfPair& pair = pairs[index];
    // Code 0 stops the walk whatever stopCode is, so the last HEADER variable, gathered with 9,
    // ends at ENDSEC.
    if (pair.GetCode() == stopCode || pair.GetCode() == 0)
      break;
    record[pair.GetCode()] = &pair;
  }
}

const CDxfPair* FindGroup(const DxfRecord& record, int code)
{
  const auto it = record.find(code);
  return it == record.end() ? nullptr : it->second;
}

int GroupLogical(const DxfRecord& record, int code, double divisor)
{
  const CDxfPair* group = FindGroup(record, code);
  return group ? group->ToLogicalReduced(divisor) : 0;
}

double GroupDouble(const DxfRecord& record, int code, double missing)
{
  const CDxfPair* group = FindGroup(record, code);
  return group ? group->GetDouble() : missing;
}

int GroupInt(const DxfRecord& record, int code, int missing)
{
  const CDxfPair* group = FindGroup(record, code);
  return group ? group->GetInt() : missing;
}

double GroupRadians(const DxfRecord& record, int code)
{
  const CDxfPair* group = FindGroup(record, code);
  if (!group)
    return 0.0;
  const double radians = group->GetDouble() * kPi / 180.0;
  // Tested after the multiplication, so 1e308, finite until multiplied by pi, is refused too.
  if (!std::isfinite(radians))
    throw DxfValueOutOfRange(code, group->GetValue());
  return radians;
}

std::string GroupText(const DxfRecord& record, int code)
{
  const CDxfPair* group = FindGroup(record, code);
  return group ? group->GetValue() : std::string();
}

bool IsMirroredExtrusion(const DxfRecord& record)
{
  // A missing 230 counts as 1, so an entity without an extrusion is not mirrored.
  return GroupDouble(record, 230, 1.0) < 0.0 && std::abs(GroupDouble(record, 210, 0.0)) < kArbitraryAxisLimit &&
         std::abs(GroupDouble(record, 220, 0.0)) < kArbitraryAxisLimit;
}

SPoint MirroredPoint(const SPoint& point)
{
  return SPoint(SaturateCoordinate(-std::int64_t{point.x}), point.y);
}
