/*
 * Collects what a style wants of a drawing context, writes the differences in one pass and puts
 * the old values back later. During construction the style calls the setters, which read the
 * current value into a slot once and then change only its wanted half; PutWanted writes the slots
 * that differ, and LayGradient replaces the gradient mesh. Restore goes over the same slots with
 * the same comparison and writes the saved halves. Setters only record, so one called after
 * construction doesn't reach the context.
 */
#include "shapes/dc/kDCStateGuard.h"

#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDCStateTarget.h"
#include "shapes/styles/kBaseStyle.h"
#include "shapes/styles/ksFill.h"

namespace {
constexpr COLORREF kGuardTransparent = 0xFFFFFFFF;
constexpr COLORREF kGuardWhite = 0xFFFFFF;
constexpr int kGuardMaskPen = R2_MASKPEN;
constexpr std::uint16_t kGuardCustomPattern = 5;

// Starting wanted as a copy of saved lets a setter change one field, such as the pen colour, and
// keep the rest of the record. The flag is set last, so a read that throws leaves the slot
// untouched and neither PutWanted nor Restore acts on it.
template <class Slot, class Read>
void SaveOnce(Slot& slot, Read read)
{
  if (slot.touched)
    return;
  read(slot.saved);
  slot.wanted = slot.saved;
  slot.touched = true;
}
}  // namespace

// m_own is declared before m_dc in the class, so the adapter exists by the time the reference
// binds to it. Swapping the two members would dereference a null pointer here.
kDCStateGuard::kDCStateGuard(SDC& dc, const kBaseStyle& style)
    : m_own(std::make_unique<SDCStateTarget>(dc)), m_dc(*m_own)
{
  Apply(style);
}

kDCStateGuard::kDCStateGuard(kDCStateTarget& dc, const kBaseStyle& style) : m_dc(dc)
{
  Apply(style);
}

kDCStateGuard::~kDCStateGuard()
{
  Restore();
}

void kDCStateGuard::Apply(const kBaseStyle& style)
{
  // Components may set one property several times along the chain; the context sees at most one
  // write, with the last value.
  style.Exec_ApplyToDC(*this);
  PutWanted();
  LayGradient(style);
}

void kDCStateGuard::PutWanted()
{
  if (m_font.touched && m_font.Differs())
    m_dc.SelectFont(m_font.wanted);
  // Width and style are settled here, not in the setters, because the profile and pattern can
  // arrive in either order. At 20 units per pixel, a profile of 15 gets width 0 and keeps its dash
  // style, while a profile of 30 keeps width 30 and becomes PS_SOLID.
  if (m_pen.touched) {
    // A line no wider than a pixel is the device's cosmetic pen, which draws the dash styles
    // itself; a wider one is solid and the context strokes its pattern.
    if (m_dc.Qry_WorldUnitsPerPixel() >= m_pen.wanted.profile)
      m_pen.wanted.pen.lopnWidth.x = 0;
    else
      m_pen.wanted.pen.lopnStyle = PS_SOLID;
    if (m_pen.Differs())
      m_dc.SelectPen(m_pen.wanted);
  }
  if (m_brush.touched && m_brush.Differs())
    m_dc.SelectBrush(m_brush.wanted);
  if (m_bkColor.touched && m_bkColor.Differs())
    m_dc.SetBkColor(m_bkColor.wanted);
  if (m_bkMode.touched && m_bkMode.Differs())
    m_dc.SetBkMode(m_bkMode.wanted);
  if (m_rop2.touched && m_rop2.Differs())
    m_dc.SetRop2(m_rop2.wanted);
  if (m_foreColor.touched && m_foreColor.Differs())
    m_dc.SetForeColor(m_foreColor.wanted);
  if (m_textColor.touched && m_textColor.Differs())
    m_dc.SetTextColor(m_textColor.wanted);
  if (m_textBkColor.touched && m_textBkColor.Differs())
    m_dc.SetTextBkColor(m_textBkColor.wanted);
  if (m_horzAlign.touched && m_horzAlign.Differs())
    m_dc.SetHorzAlign(m_horzAlign.wanted);
  if (m_vertAlign.touched && m_vertAlign.Differs())
    m_dc.SetVertAlign(m_vertAlign.wanted);
}

void kDCStateGuard::LayGradient(const kBaseStyle& style)
{
  const ksFill* fill = style.Qry_Fill();
  if (!fill)
    return;
  // A style with a fill sets the context's gradient aside even when its own type builds none. The
  // mesh must be copied out before the clear, since Restore hands back this copy.
  if (m_dc.Qry_HasGradient()) {
    m_dc.Qry_Gradient(m_gradientRect, m_gradientVertices, m_gradientTriangles);
    m_dc.Exec_ClearGradient();
    m_tookGradient = true;
  }
  // Zero matches neither branch below, so a fill that leaves the type unset builds no gradient.
  WORD type = 0;
  fill->Qry_FillType(type);
  kRect placement;
  if (type >= 5 && type <= 7) {
    std::vector<GradientTransition> stops;
    if (fill->Qry_GradientStops(stops) && fill->Qry_Placement(placement))
      m_madeGradient = m_dc.Exec_BuildLinearGradient(placement, stops);
  } else if (type == 21 || type == 22) {
    viColor ring(kGuardWhite);
    viColor centre(kGuardWhite);
    double x = 0.0;
    double y = 0.0;
    // The colours are read ring first but passed on centre first. If either query fails nothing is
    // built, and m_madeGradient stays false.
    if (fill->Qry_GradientColors(ring, centre, x, y) && fill->Qry_Placement(placement))
      m_madeGradient = m_dc.Exec_BuildCentreGradient(placement, x, y, centre.Qry_AdjustedRGB(), ring.Qry_AdjustedRGB(),
                                                     style.Qry_FillAngle());
  }
}

void kDCStateGuard::Restore()
{
  if (m_restored)
    return;
  // Set before the writes, so the destructor's call after an explicit Restore returns at once.
  m_restored = true;
  // Differs compares against the wanted value, not against what the context holds now, so a
  // property changed directly on the context in between isn't noticed here.
  if (m_font.touched && m_font.Differs())
    m_dc.SelectFont(m_font.saved);
  if (m_pen.touched && m_pen.Differs())
    m_dc.SelectPen(m_pen.saved);
  if (m_brush.touched && m_brush.Differs())
    m_dc.SelectBrush(m_brush.saved);
  if (m_bkColor.touched && m_bkColor.Differs())
    m_dc.SetBkColor(m_bkColor.saved);
  if (m_bkMode.touched && m_bkMode.Differs())
    m_dc.SetBkMode(m_bkMode.saved);
  if (m_rop2.touched && m_rop2.Differs())
    m_dc.SetRop2(m_rop2.saved);
  if (m_foreColor.touched && m_foreColor.Differs())
    m_dc.SetForeColor(m_foreColor.saved);
  if (m_textColor.touched && m_textColor.Differs())
    m_dc.SetTextColor(m_textColor.saved);
  if (m_textBkColor.touched && m_textBkColor.Differs())
    m_dc.SetTextBkColor(m_textBkColor.saved);
  if (m_horzAlign.touched && m_horzAlign.Differs())
    m_dc.SetHorzAlign(m_horzAlign.saved);
  if (m_vertAlign.touched && m_vertAlign.Differs())
    m_dc.SetVertAlign(m_vertAlign.saved);
  // The guard's own mesh goes first; clearing after the hand-back would wipe the gradient just
  // returned.
  if (m_madeGradient)
    m_dc.Exec_ClearGradient();
  if (m_tookGradient)
    m_dc.Exec_TakeGradient(m_gradientRect, m_gradientVertices, m_gradientTriangles);
  m_gradientVertices.clear();
  m_gradientTriangles.clear();
  m_gradientRect = kRect();
}

void kDCStateGuard::SaveFont()
{
  SaveOnce(m_font, [this](LOGFONT& font) { m_dc.Qry_CurrentLogFont(font); });
}

void kDCStateGuard::SavePen()
{
  SaveOnce(m_pen, [this](kPenRecord& pen) { m_dc.Qry_Pen(pen); });
}

void kDCStateGuard::SaveBrush()
{
  SaveOnce(m_brush, [this](LOGBRUSH& brush) { m_dc.Qry_Brush(brush); });
}

void kDCStateGuard::SaveBkColor()
{
  SaveOnce(m_bkColor, [this](COLORREF& colour) { colour = m_dc.Qry_BkColor(); });
}

void kDCStateGuard::SaveBkMode()
{
  // Masked the same way as in SetBkMode, so that higher bits can't make equal modes differ: 0x101
  // and 1 both compare as 1.
  SaveOnce(m_bkMode, [this](int& mode) { mode = m_dc.Qry_BkMode() & 0xFF; });
}

void kDCStateGuard::SaveRop2()
{
  SaveOnce(m_rop2, [this](int& rop) { rop = m_dc.Qry_Rop2() & 0xFF; });
}

void kDCStateGuard::SaveForegroundColor()
{
  SaveOnce(m_foreColor, [this](COLORREF& colour) { colour = m_dc.Qry_ForeColor(); });
}

void kDCStateGuard::SaveTextColor()
{
  SaveOnce(m_textColor, [this](COLORREF& colour) { colour = m_dc.Qry_TextColor(); });
}

void kDCStateGuard::SaveTextBkColor()
{
  SaveOnce(m_textBkColor, [this](COLORREF& colour) { colour = m_dc.Qry_TextBkColor(); });
}

void kDCStateGuard::SaveHAlign()
{
  SaveOnce(m_horzAlign, [this](BYTE& align) { align = m_dc.Qry_HorzAlign(); });
}

void kDCStateGuard::SaveVAlign()
{
  SaveOnce(m_vertAlign, [this](BYTE& align) { align = m_dc.Qry_VertAlign(); });
}

void kDCStateGuard::SetFont(const LOGFONT& font)
{
  SaveFont();
  m_font.wanted = font;
}

void kDCStateGuard::SetPenColor(COLORREF colour)
{
  SavePen();
  m_pen.wanted.pen.lopnColor = colour;
}

void kDCStateGuard::SetPenPattern(std::uint16_t pattern)
{
  SavePen();
  m_pen.wanted.pattern = pattern;
  // Pattern 5 stays in the record's pattern field, while the device style becomes PS_SOLID; other
  // values are used as the device style unchanged.
  m_pen.wanted.pen.lopnStyle = pattern == kGuardCustomPattern ? PS_SOLID : pattern;
}

void kDCStateGuard::SetPenProfile(std::uint16_t profile)
{
  SavePen();
  m_pen.wanted.profile = profile;
  m_pen.wanted.pen.lopnWidth.x = profile;
}

void kDCStateGuard::SetPenDash(std::uint16_t dash, std::uint16_t gap)
{
  SavePen();
  m_pen.wanted.dash = dash;
  m_pen.wanted.gap = gap;
}

void kDCStateGuard::SetHollowBrush()
{
  SaveBrush();
  m_brush.wanted.lbStyle = BS_HOLLOW;
  // The record is compared byte for byte, so a pattern value left in lbHatch would make two hollow
  // brushes differ and cause a needless selection. The colour is kept.
  m_brush.wanted.lbHatch = 0;
}

void kDCStateGuard::SetSolidBrush()
{
  SaveBrush();
  m_brush.wanted.lbStyle = BS_SOLID;
  m_brush.wanted.lbHatch = 0;
}

void kDCStateGuard::SetPatternBrush(std::uint32_t pattern)
{
  SaveBrush();
  m_brush.wanted.lbStyle = BS_PATTERN;
  m_brush.wanted.lbHatch = pattern;
}

void kDCStateGuard::SetBrushColor(COLORREF colour)
{
  SaveBrush();
  m_brush.wanted.lbColor = colour;
}

void kDCStateGuard::SetBkColor(COLORREF colour)
{
  SaveBkColor();
  m_bkColor.wanted = colour;
}

void kDCStateGuard::SetBkMode(int mode)
{
  SaveBkMode();
  m_bkMode.wanted = mode & 0xFF;
}

void kDCStateGuard::SetRop2(int rop)
{
  SaveRop2();
  m_rop2.wanted = rop & 0xFF;
}

void kDCStateGuard::SetForegroundColor(COLORREF colour)
{
  SaveForegroundColor();
  m_foreColor.wanted = colour;
  if (colour != kGuardTransparent)
    return;
  // A transparent pattern background: the pattern's clear bits must leave the picture alone.
  SaveRop2();
  // R2_MASKPEN ANDs the drawn colour with the destination, so white bits leave the picture as it
  // is: 0xFFFFFF & 0x123456 is 0x123456. A SetRop2 call later in the chain replaces this
  // operation.
  m_rop2.wanted = kGuardMaskPen;
  m_foreColor.wanted = kGuardWhite;
}

void kDCStateGuard::SetTextColor(COLORREF colour)
{
  SaveTextColor();
  m_textColor.wanted = colour;
}

void kDCStateGuard::SetTextBkColor(COLORREF colour)
{
  SaveTextBkColor();
  m_textBkColor.wanted = colour;
}

void kDCStateGuard::SetHAlign(BYTE align)
{
  SaveHAlign();
  m_horzAlign.wanted = align;
}

void kDCStateGuard::SetVAlign(BYTE align)
{
  SaveVAlign();
  m_vertAlign.wanted = align;
}
