// The wall element's data and geometry: its archive forms, its place and width within the wall, the
// opening it cuts, its wall's colour and line, and the width's transformation.
#include "structures/walls/seWallElement.h"

#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/LineMemberRules.h"
#include "structures/walls/seWall.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(seWallElement, kShape, SerialSchemaOf("seWallElement"))

seWallElement::seWallElement() = default;

seWallElement::seWallElement(std::int32_t wallId, const olLn& wallLine, double position, double width)
    : JoinElementShape(wallId, wallLine, position, width)
{}

seWallElement::seWallElement(const seWallElement& other)
    : IJoinElement(),
      JoinElementShape(other),
      IWallElement(),
      m_rotationCentre(other.m_rotationCentre),
      m_colour(other.m_colour)
{
  Exec_CopyFrom(other);
}

void seWallElement::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  SerializeHostId(ar);
  SerializeContents(ar);
}

void seWallElement::SerializeContents(CArchive& ar)
{
  SerializeSpan(ar);
}

std::unique_ptr<kShape> seWallElement::Clone() const
{
  return std::make_unique<seWallElement>(*this);
}

void seWallElement::SetPosition(double position)
{
  // Half the opening on either side of the centre stays on the wall.
  const double wallLength = Qry_LineLength();
  StorePosition(wallLength == 0.0 ? std::clamp(position, 0.0, 1.0)
                                  : Qry_ClampedElementPosition(position, Qry_Width() / 2.0, wallLength));
}

void seWallElement::SetWidth(double width)
{
  // Twice the distance from the centre to the nearer wall end.
  const double room = 2.0 * Qry_LineLength() * std::min(Qry_Position(), 1.0 - Qry_Position());
  StoreLength(std::max(0.0, std::min(width, room)));
}

cfRect seWallElement::Qry_OpeningRect() const
{
  return Qry_SegmentBand();
}

cfRect seWallElement::Qry_OpeningInvalidRect(SDC& dc, double k) const
{
  cfRect rect = Qry_OpeningRect();
  // k times two device pixels, each rounded up to whole units.
  const auto margin = static_cast<std::int64_t>(k * 2.0 * std::ceil(dc.Qry_WorldUnitsPerPixel()));
  const auto grow = [margin](std::int32_t size) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(size + margin, 0, 2147483647));
  };
  rect.SetWidth(grow(rect.Qry_Width()));
  rect.SetHeight(grow(rect.Qry_Height()));
  return rect;
}

void seWallElement::Exec_BindToWall(const kShape& wall)
{
  viColor colour;
  if (wall.Qry_Style().Qry_LineColor(colour))
    m_colour = colour;
  if (const auto* line = dynamic_cast<const seWall*>(&wall))
    JoinElementShape::SetLine(line->Qry_ReferenceLine());
}

void seWallElement::Exec_Transform(const SMatrix& matrix)
{
  // The width is the transformed length of a segment as long as the width.
  SPoint start(0, 0);
  SPoint end(RoundToInt(Qry_Width()), 0);
  start.Transform(matrix);
  end.Transform(matrix);
  StoreLength(SPoint::Distance(start, end));
  olLn line = Qry_WallLine();
  line.Exec_Transform(matrix);
  JoinElementShape::SetLine(line);
}

void seWallElement::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  Qry_Opening().Exec_WriteMeasurements(out, scale);
}

void seWallElement::Exec_WriteMeasurements(std::ostream& out, int, int) const
{
  Exec_WriteMeasurements(out, kDgmScale());
}
