// The countertop's measurement text in the status line: its size with one section, and while it is
// turned or a grip is dragged, what the drag changes.
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "geometry/PointMath.h"
#include "geometry/kDgmScale.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/countertops/kCtrTop.h"

#include <algorithm>
#include <string>

namespace {
constexpr UINT kTimesText = 5693;          // " x "
constexpr UINT kRotationText = 5699;       // "Rotation: "
constexpr UINT kLeftText = 5720;           // "left"
constexpr UINT kRightText = 5721;          // "right"
constexpr UINT kDegreeText = 5722;         // "°"
constexpr UINT kJointAngleText = 7270;     // "Angle between counter segments: "
constexpr UINT kSectionLengthText = 7271;  // "Section length: "
constexpr UINT kSectionWidthText = 7272;   // "Section width: "
constexpr int kHalfTurnDegrees = 180;
constexpr int kFullTurnDegrees = 360;

// A counter-clockwise direction in whole degrees as a turn: "0°", "180°", "a° left" below a half
// turn, "(360 - a)° right" above it.
void WriteCtrTurn(std::ostream& out, int degrees)
{
  const std::string degree = LoadResString(kDegreeText);
  if (degrees == 0 || degrees == kHalfTurnDegrees) {
    out << degrees << degree;
    return;
  }
  if (degrees < kHalfTurnDegrees)
    out << degrees << degree << ' ' << LoadResString(kLeftText);
  else
    out << kFullTurnDegrees - degrees << degree << ' ' << LoadResString(kRightText);
}
}  // namespace

void kCtrTop::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  // The band as drawn: the line's width (0 without a line) adds to lengths and depths.
  const double lineWidth = Qry_Style().Qry_LineProfile();
  if (m_sections.size() == 1) {
    const kCtrSeg& section = *m_sections.front();
    out << scale.FormatLength(section.Qry_Depth() + lineWidth) << LoadResString(kTimesText)
        << scale.FormatLength(section.Qry_Length() + lineWidth);
  }
  Exec_WriteDragMeasurements(out, scale, lineWidth);
}

void kCtrTop::Exec_WriteDragMeasurements(std::ostream& out, const kDgmScale& scale, double lineWidth) const
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  const std::size_t n = m_sections.size();
  switch (tracker->Qry_DragKind()) {
  case kRotateDrag: {
    SPoint position;
    SPoint centre;
    // The grip's direction from the centre does not depend on how far out it stands.
    if (!Qry_RotateGrip(1.0, position, centre))
      return;
    if (n == 1)
      out << ", ";
    out << LoadResString(kRotationText);
    WriteCtrTurn(out, RadToDegInt(ReverseLineAngle(centre, position)));
    return;
  }
  case kGripDrag: {
    const auto code = static_cast<std::uint32_t>(tracker->Qry_HandleIndex());
    const std::size_t section = code & 0xFFFF;
    if (n < 2 || section >= n || section >= m_edgeA.size() || section >= m_edgeB.size())
      return;
    switch (code >> 16) {
    case kStartGrip:
    case kEndGrip:
      // The longer edge of the section.
      out << LoadResString(kSectionLengthText)
          << scale.FormatLength(std::max(m_edgeA[section].Qry_Length(), m_edgeB[section].Qry_Length()) + lineWidth);
      return;
    case kRotateSectionGrip: {
      out << LoadResString(kJointAngleText);
      const int degrees = RadToDegInt(Qry_EndJointAngle(section));
      if (degrees != 0)
        out << degrees << LoadResString(kDegreeText);
      return;
    }
    case kDepthFromB:
    case kDepthFromA:
      out << LoadResString(kSectionWidthText) << scale.FormatLength(m_sections[section]->Qry_Depth() + lineWidth);
      return;
    default:
      return;
    }
  }
  case kMoveDrag:
  default:
    return;
  }
}
