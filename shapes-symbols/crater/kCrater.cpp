// The crater's data: construction and its settings, the archive form, the lines derived from rim,
// angles and depth, the transforms, bounds and hit tests, and the constant answers the editor asks.
#include "shapes-symbols/crater/kCrater.h"

#include "afx/CArchive.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/viColor.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(kCrater, kShape, SerialSchemaOf("kCrater"))

namespace {
constexpr int kDefaultDimColor = 0xFFFF;
constexpr int kDefaultDepthColor = 0xFFFF;
constexpr int kDefaultRimColor = 255;
// The rim's height and width from a rectangle whose top lies above its bottom, kept in range.
std::int32_t CraterSpan(std::int64_t from, std::int64_t to)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(to - from, INT32_MIN, INT32_MAX));
}
}  // namespace

kCrater::kCrater()
{
  InitSettings();
}

kCrater::kCrater(const SRect& rect, double depth)
    : m_rim(rect.Qry_Center(), CraterSpan(rect.left, rect.right), CraterSpan(rect.bottom, rect.top)), m_depth(depth)
{
  InitSettings();
}

kCrater::kCrater(const kCrater& other)
    : kShape(),
      m_rim(other.m_rim),
      m_angles(other.m_angles),
      m_depth(other.m_depth),
      m_texts(other.m_texts),
      m_dimColor(other.m_dimColor),
      m_depthColor(other.m_depthColor)
{
  kShape::Exec_CopyFrom(other);
  Exec_Rebuild();
}

kCrater::~kCrater() = default;

void kCrater::InitSettings()
{
  m_dimColor = IniReadInt("Colors", "CraterToolDimLines", kDefaultDimColor);
  m_depthColor = IniReadInt("Colors", "CraterToolDepthLine", kDefaultDepthColor);
  Qry_Style().SetLineColor(static_cast<COLORREF>(IniReadInt("Colors", "CraterToolEllipse", kDefaultRimColor)), 0);
  m_angles = {kDefaultAngle1, kDefaultAngle2, kDefaultDepthAngle};
  Qry_TextLimit();
  Exec_Rebuild();
}

void kCrater::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << kVersion;
    kShape::Serialize(ar);
    SerializeContents(ar);
    ar << m_dimColor << m_depthColor;
    for (const std::string& text : m_texts)
      ar << text;
    return;
  }
  BYTE version = 0;
  ar >> version;
  kShape::Serialize(ar);
  SerializeContents(ar);
  ar >> m_dimColor >> m_depthColor;
  for (std::string& text : m_texts)
    text = ar.ReadCString();
  Exec_Rebuild();
}

void kCrater::SerializeContents(CArchive& ar)
{
  m_rim.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_angles[0] << m_angles[1] << m_angles[2] << m_depth;
    return;
  }
  ar >> m_angles[0] >> m_angles[1] >> m_angles[2] >> m_depth;
  Exec_Rebuild();
}

SPoint kCrater::Qry_RimPoint(double t) const
{
  return m_rim.Qry_PointAtParameter(t);
}

void kCrater::Exec_Rebuild()
{
  Exec_ResetHandles();
  for (std::unique_ptr<olLn>& line : m_lines)
    line.reset();
  if (m_rim.Qry_Width() <= 0 || m_rim.Qry_Height() <= 0)
    return;
  // Each dimension line is the diameter through the rim point at its angle; its start is that point.
  for (std::size_t i = 0; i < 2; ++i)
    m_lines[i] = std::make_unique<olLn>(Qry_RimPoint(m_angles[i]), Qry_RimPoint(m_angles[i] + std::numbers::pi));
  // The depth line's outer end lies the depth away from the centre toward the rim point at the depth
  // angle (beyond the rim for a depth above the radius); its end is the centre.
  const SPoint centre = m_rim.Qry_FigureCenter();
  SPoint outer = centre;
  outer.MoveToward(Qry_RimPoint(m_angles[2]), m_depth);
  m_lines[2] = std::make_unique<olLn>(outer, centre);
}

void kCrater::Exec_ResetHandles()
{
  for (std::optional<SPoint>& point : m_handlePoints)
    point.reset();
  for (std::optional<SRect>& box : m_labelBoxes)
    box.reset();
  kShape::Exec_ResetHandles();
}

std::int32_t kCrater::Qry_LineWidth() const
{
  return Qry_Style().Qry_LineProfile();
}

void kCrater::Exec_Transform(const SMatrix& matrix)
{
  if (!m_lines[2])
    Exec_Rebuild();
  // The transformed depth line's length is the new depth.
  if (m_lines[2]) {
    olLn depthLine = *m_lines[2];
    depthLine.Exec_Transform(matrix);
    m_depth = depthLine.Qry_Length();
  }
  m_rim.Exec_Transform(matrix);
  Exec_Rebuild();
}

void kCrater::Exec_Scale(double factor)
{
  if (factor == 1.0)
    return;
  m_rim.Exec_Scale(factor);
  m_depth *= factor;
  Qry_Style().Exec_Scale(factor);
  Exec_Rebuild();
}

void kCrater::Exec_Offset(const SPoint& delta)
{
  m_rim.Exec_Offset(delta.x, delta.y);
  Exec_Rebuild();
}

void kCrater::Exec_Rotate(double radians)
{
  m_rim.Exec_RotateAround(radians, m_rim.Qry_FigureCenter());
  Exec_Rebuild();
}

void kCrater::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_rim.Exec_RotateAround(radians, centre);
  Exec_Rebuild();
}

SRect kCrater::Qry_Bounds() const
{
  SRect bounds = m_rim.Qry_BoundingRect();
  if (m_lines[2])
    bounds = UnionRectPoint(bounds, m_lines[2]->Qry_Start());
  // Half the line width and a unit beyond on every side, for the thick rim.
  const std::int32_t grow = Qry_LineWidth() / 2 + 1;
  bounds.Inflate(grow, grow);
  return bounds;
}

SRect kCrater::Qry_DeviceBounds(SDC&) const
{
  SRect bounds = Qry_Bounds();
  for (const std::optional<SRect>& box : m_labelBoxes)
    if (box)
      bounds.Union(*box);
  return bounds;
}

SRect kCrater::Qry_InvalidBounds(SDC& dc, int flag) const
{
  if (flag == 0)
    return Qry_DeviceBounds(dc);
  SRect bounds = Qry_Bounds();
  for (int i = 0; i < 3; ++i) {
    SRect box;
    if (Qry_LabelBox(dc, i, box))
      bounds.Union(box);
  }
  return bounds;
}

SPoint kCrater::Qry_Center() const
{
  return m_rim.Qry_FigureCenter();
}

bool kCrater::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (m_rim.Qry_HitTest(point, tolerance))
    return true;
  // Each line with its label box, while the line exists; a box includes its edges.
  for (std::size_t i = 0; i < 3; ++i) {
    if (!m_lines[i])
      continue;
    if (m_lines[i]->Qry_HitTest(point, tolerance))
      return true;
    if (m_labelBoxes[i] && m_labelBoxes[i]->Contains(point))
      return true;
  }
  return false;
}

double kCrater::Qry_Distance(const SPoint& point) const
{
  return m_rim.Qry_Distance(point);
}

std::unique_ptr<kShape> kCrater::Clone() const
{
  return std::make_unique<kCrater>(*this);
}

UINT kCrater::Qry_ContextMenuId() const
{
  return kMenu;
}

bool kCrater::Qry_CommandEnabled(UINT command, std::string& text)
{
  if (command == Commands::kProperties)
    return false;
  return kShape::Qry_CommandEnabled(command, text);
}

UINT kCrater::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

UINT kCrater::Qry_TypeNameId() const
{
  return kTypeName;
}

std::string kCrater::Qry_Text(int line) const
{
  if (line < 0 || line > 2)
    return {};
  return m_texts[static_cast<std::size_t>(line)];
}

COLORREF kCrater::Qry_TextColor(int line) const
{
  constexpr COLORREF kNotSet = 0x1000000;
  switch (line) {
  case 0: {
    viColor colour;
    return Qry_Style().Qry_LineColor(colour) ? colour.Qry_RGB() : kNotSet;
  }
  case 1:
    return static_cast<COLORREF>(m_dimColor);
  case 2:
    return static_cast<COLORREF>(m_depthColor);
  default:
    return kNotSet;
  }
}

bool kCrater::Qry_CanArrange() const
{
  return false;
}
