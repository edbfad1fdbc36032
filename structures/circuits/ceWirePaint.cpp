// The wire's painting: inside its circuit the pieces of the world line between its elements and the
// dots where its ends lie inside other wires; by itself the filled outline.
#include "core/base/StringHelpers.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/kinds/kCfWrap.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"
#include "structures/joins/LineMemberGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr WORD kSolidFill = 1;
// The dot's radius beyond the wider wire's half width: two points (world unit 6).
constexpr double kDotPoints = 2.0;
constexpr std::int32_t kPointUnit = 6;
}  // namespace

std::vector<olLn> ceWire::Qry_DrawSegments(const kCircuit& circuit) const
{
  std::vector<kShape*> elements;
  circuit.Qry_Members().Qry_ElementsOnWire(Qry_Id(), elements);
  return Qry_PiecesBetween(elements);
}

void ceWire::Draw_InCircuit(SDC& dc, kShape& owner)
{
  const auto* circuit = dynamic_cast<const kCircuit*>(&owner);
  {
    kDCStateGuard guard(dc, Qry_Style());
    const std::vector<olLn> pieces =
        circuit != nullptr ? Qry_DrawSegments(*circuit) : std::vector<olLn>{Qry_WorldLine()};
    for (const olLn& piece : pieces)
      piece.Draw(dc);
    guard.Restore();
  }
  if (circuit == nullptr)
    return;
  if ((Qry_JoinFlags() & kStartJoined) != 0)
    Draw_JunctionDot(dc, *circuit, Qry_WorldStart(), kStartHost);
  if ((Qry_JoinFlags() & kEndJoined) != 0)
    Draw_JunctionDot(dc, *circuit, Qry_WorldEnd(), kEndHost);
}

void ceWire::Draw_JunctionDot(SDC& dc, const kCircuit& circuit, const SPoint& at, WORD hostProperty) const
{
  std::int64_t radius = dc.Qry_Scale().UnitsToLogical(kDotPoints, kPointUnit);
  // The wire the end lies on, by the id in the property: the wider half width of the two wires.
  const double hostId = AtofClassic(Qry_Property(hostProperty));
  kShape* host = nullptr;
  if (std::isfinite(hostId) && hostId >= 0.0 && hostId <= 4294967295.0 &&
      circuit.Qry_Members().Lookup(static_cast<DWORD>(hostId), host))
    radius += std::max(Qry_Width() / 2, JoinWidth(*host) / 2);
  const auto r = static_cast<std::int32_t>(std::clamp<std::int64_t>(radius, 0, 1073741823));
  kCfWrap dot(std::make_unique<cfCirc>(at, r));
  dot.Qry_Style().SetProfile(0);
  dot.Qry_Style().SetLineColor(COLORREF{0}, 0);
  dot.Qry_Style().SetFill(COLORREF{0}, kSolidFill, 0);
  dot.Draw(dc);
}

void ceWire::Draw(SDC& dc)
{
  DrawSolidOutline(dc, *this, Qry_Outline());
}
