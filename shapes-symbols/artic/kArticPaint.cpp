// How an articulated symbol paints: one silhouette in three stages (outlines, fills over the inner
// outlines, parts painted on top), then its label; the label box, the fill rectangle, the frame as
// its selection, its style passed to the parts, and its SVG group.
#include "core/base/MathUtil.h"
#include "core/display/viColor.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes-symbols/artic/ArticSvgGroup.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <limits>

namespace {
// Half a degree: the label angle is normalised with it.
constexpr double kArticLabelTolerance = 0.0087266465;
// Flag set 5 of a label box part: the text is fitted into the box.
constexpr DWORD kArticTextConstrain = 0x4;
}  // namespace

bool kArtic::Qry_LabelBox(SRect& box, double& angle, bool& constrain) const
{
  for (const auto& part : m_display.Qry_Members()) {
    kCfWrap* wrap = part->Qry_AsCfWrap();
    if (part->Qry_PropertyInt(kPropTxtPosn) != 5 || wrap == nullptr || wrap->Qry_Figure() == nullptr)
      continue;
    // The rectangle form is a new figure, dropped when the box is taken.
    const std::unique_ptr<closedFigure> form = wrap->Qry_Figure()->ToRect();
    if (!form)
      continue;
    const SPoint centre = form->Qry_FigureCenter();
    // Half sides rounded up by integer division, in 64 bits.
    const std::int64_t hw = (std::int64_t{form->Qry_Width()} + 1) / 2;
    const std::int64_t hh = (std::int64_t{form->Qry_Height()} + 1) / 2;
    box = SRect(SaturateCoordinate(centre.x - hw), SaturateCoordinate(centre.y + hh), SaturateCoordinate(centre.x + hw),
                SaturateCoordinate(centre.y - hh));
    constrain = part->Qry_Flag(5, kArticTextConstrain) != 0;
    angle = form->Qry_Rotation();
    if (angle != 0.0 && part->Qry_Flag(1, ShapeFlag::kTextNoRotate) != 0)
      angle = 0.0;
    // Never upside down, unless the part allows it.
    if (part->Qry_Flag(1, ShapeFlag::kTextInvertOK) == 0 && angle > kPi / 2 && angle < 3 * kPi / 2)
      angle -= kPi;
    return true;
  }
  return false;
}

bool kArtic::Qry_FillRect(kRect& rect) const
{
  WORD type = 0;
  if (!Qry_Style().Qry_FillType(type))
    return false;
  const kRect placed = Qry_PlacedFrame();
  if (type == 21 || type == 22) {
    // The ellipse through the corners, level.
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!placed.Qry_CircumscribedEllipseSize(width, height))
      return false;
    rect = kRect(placed.Qry_Center(), width, height, 0.0);
    return true;
  }
  if (type < 5 || type > 7)
    return false;
  rect = placed;
  const double a = Qry_Style().Qry_FillAngle();
  if (a != 0.0) {
    // Turned back by the fill angle, covered level, and turned by it again.
    kRect turned = placed;
    turned.RotateAround(-a, placed.Qry_Center());
    const SRect cover = turned.Qry_BoundingRect();
    rect = kRect(cover.Qry_Center(), cover.Width(), cover.Height(), placed.Qry_Rotation() + a);
  }
  return true;
}

void kArtic::Draw(SDC& dc)
{
  kStyle& style = Qry_Style();
  kRect fillRect;
  if (ksFill* fill = style.Qry_Fill(); fill != nullptr && Qry_FillRect(fillRect))
    fill->SetFillRect(fillRect);
  if (Qry_Flag(1, ShapeFlag::kArticNoMergePnt) != 0)
    Draw_Plain(dc);
  else
    Draw_Merged(dc);
}

void kArtic::Draw_Plain(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  m_display.Exec_DrawAll(dc);
  guard.Restore();
  Draw_Label(dc);
}

void kArtic::Draw_Merged(SDC& dc)
{
  const kStyle& style = Qry_Style();
  // 1. Outlines at least three device pixels thick, so that the fills leave a visible edge.
  const double pixels = std::ceil(3.0 * dc.Qry_WorldUnitsPerPixel());
  const WORD minimum =
      pixels >= std::numeric_limits<WORD>::max() ? std::numeric_limits<WORD>::max() : static_cast<WORD>(pixels);
  {
    kStyle outline(style);
    if (Qry_LineWidth() < minimum)
      outline.SetProfile(minimum);
    kDCStateGuard guard(dc, outline);
    m_display.Exec_DrawAll(dc);
    guard.Restore();
  }
  // 2. Fills over the inner half of every outline and the outlines between overlapping parts.
  Draw_FillPass(dc);
  // 3. Parts that stay on top of the silhouette.
  {
    kDCStateGuard guard(dc, style);
    for (const auto& part : m_display.Qry_Members())
      if (part->Qry_Flag(1, ShapeFlag::kArticPaintTop) != 0)
        part->Draw(dc);
    guard.Restore();
  }
  Draw_Label(dc);
}

void kArtic::Draw_FillPass(SDC& dc)
{
  kStyle noLine(Qry_Style());
  noLine.SetLineColor(viColor(viColor::kTransparent));
  noLine.SetLinePattern(0);
  noLine.SetFlagBits(kStyle::kFlagNoLine);
  kDCStateGuard guard(dc, noLine);
  m_display.Exec_DrawAll(dc);
  guard.Restore();
}

void kArtic::Draw_Label(SDC& dc)
{
  ksText* text = Qry_Style().Qry_Text();
  SRect box;
  double angle = 0.0;
  bool constrain = false;
  if (text == nullptr || text->Qry_String().empty() || !Qry_LabelBox(box, angle, constrain))
    return;
  kDCStateGuard guard(dc, Qry_Style());
  text->Exec_Draw(dc, NormalizeAngle(angle, kArticLabelTolerance), box);
  guard.Restore();
}

void kArtic::Draw_Handles(SDC& dc)
{
  const std::vector<SPoint> corners = Qry_WorldFrame();
  dc.Polygon(corners.data(), corners.size());
}

void kArtic::Exec_ApplyStyleToParts()
{
  Exec_Rebuild();
}

void kArtic::SetStyle(const kStyle& style)
{
  const kStyle& own = Qry_Style();
  // 1. and 2. The parts' style: the new one with the symbol's own profile, fill state and
  // components kept.
  kStyle working(style);
  WORD profile = 0;
  if (own.Qry_Profile(profile))
    working.SetProfile(profile);
  if (own.Qry_IncludeBits(kStyle::kIncludeFillState)) {
    working.SetIncludeBits(kStyle::kIncludeFillState);
    if (own.Qry_FlagBits(kStyle::kFlagNoFill))
      working.SetFlagBits(kStyle::kFlagNoFill);
  }
  own.Exec_MergeTo(working);
  // 3. The symbol's own style follows the new one.
  kShape::SetStyle(style);
  // 4.
  for (const auto& part : m_parts.Qry_Members())
    part->SetStyle(working);
  Exec_Rebuild();
}

void kArtic::SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag)
{
  const auto writeParts = [&] {
    for (const auto& part : m_display.Qry_Members())
      part->SvgWrite(drawing, xml, flag);
  };
  if (!flag || !WriteArticSvgGroup(*this, drawing, xml, writeParts))
    writeParts();
}
