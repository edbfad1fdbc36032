// The wire's data: construction, copies and its stored form, and the band along its world line.
#include "structures/circuits/ceWire.h"

#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfRect.h"

IMPLEMENT_SERIAL(ceWire, kShape, SerialSchemaOf("ceWire"))

namespace {
// Every record of a wire holds the flag word.
constexpr JoinLineForm kWireForm{ceWire::kSchema, 1, ceWire::kFlagSet};
}  // namespace

ceWire::ceWire() : ceWire(SPoint(0, 0), SPoint(0, 0)) {}

ceWire::ceWire(const SPoint& start, const SPoint& end) : JoinLineShape(kWireForm, start, end) {}

ceWire::ceWire(const ceWire& other) = default;

std::unique_ptr<kShape> ceWire::Clone() const
{
  return std::make_unique<ceWire>(*this);
}

cfRect ceWire::Qry_WorldRect() const
{
  return Qry_ReferenceBand();
}
