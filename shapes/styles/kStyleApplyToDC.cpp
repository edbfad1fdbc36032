// How each component of a style chain applies itself to a drawing context through the paint
// routine's state guard. Colours go to the guard as their adjusted RGB; the drawing context makes
// their display forms.

#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kBaseStyle.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksDrwMod.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksLn.h"
#include "shapes/styles/ksText.h"

namespace {
constexpr WORD kApplyNoFill = 0;
constexpr WORD kApplySolidFill = 1;
constexpr WORD kApplyFirstGradientFill = 5;
constexpr WORD kApplyLastGradientFill = 22;
constexpr WORD kApplyFirstPatternFill = 102;
constexpr COLORREF kApplyTransparent = 0xFFFFFFFF;
}  // namespace

// Ends each override below: the base sets nothing itself and passes the same guard to the next
// component, so a call on the head walks the chain in order. An override without this call would
// cut off the components behind it.
void kBaseStyle::Exec_ApplyToDC(kDCStateGuard& guard) const
{
  if (const kBaseStyle* next = Qry_Next())
    next->Exec_ApplyToDC(guard);
}

void kStyle::Exec_ApplyToDC(kDCStateGuard& guard) const
{
  if (Qry_IncludeBits(kIncludeProfile))
    guard.SetPenProfile(m_profile);
  kBaseStyle::Exec_ApplyToDC(guard);
}

void ksLn::Exec_ApplyToDC(kDCStateGuard& guard) const
{
  if (Qry_IncludeBits(kIncludeColour))
    guard.SetPenColor(m_colour.Qry_AdjustedRGB());
  if (Qry_IncludeBits(kIncludePattern))
    guard.SetPenPattern(m_pattern);
  // Dash and gap share one include bit, so they go to the guard as a pair.
  if (Qry_IncludeBits(kIncludeDash))
    guard.SetPenDash(m_dash, m_gap);
  kBaseStyle::Exec_ApplyToDC(guard);
}

void ksFill::Exec_ApplyToDC(kDCStateGuard& guard) const
{
  viColor colour;
  if (m_type == kApplyNoFill) {
    guard.SetHollowBrush();
  } else if (Qry_FillColor(colour)) {
    const COLORREF adjusted = colour.Qry_AdjustedRGB();
    // The transparent test looks at the raw RGB, not at the adjusted one that goes to the guard.
    if (colour.Qry_RGB() == kApplyTransparent) {
      guard.SetHollowBrush();
    } else {
      guard.SetBkColor(adjusted);
      // Type 1 and types 5 to 22 both get a solid brush, so a gradient of type 7 is set here as
      // its plain fill colour; 102 and above give a pattern brush. Types 2 to 4 and 23 to 101 set
      // the background colour only.
      if (m_type == kApplySolidFill || (m_type >= kApplyFirstGradientFill && m_type <= kApplyLastGradientFill)) {
        guard.SetSolidBrush();
        guard.SetBrushColor(adjusted);
      } else if (m_type >= kApplyFirstPatternFill) {
        guard.SetPatternBrush(m_type);
        guard.SetBrushColor(adjusted);
      }
    }
  }
  // Asked whatever the type, so a foreground colour can be set even after a hollow brush.
  viColor pattern;
  if (Qry_FillPatternColor(pattern))
    guard.SetForegroundColor(pattern.Qry_AdjustedRGB());
  kBaseStyle::Exec_ApplyToDC(guard);
}

void ksText::Exec_ApplyToDC(kDCStateGuard& guard) const
{
  // Font and alignments are set without a look at the include bits; the two colours only when
  // their query yields one.
  guard.SetFont(m_font);
  viColor colour;
  if (Qry_TextColor(colour))
    guard.SetTextColor(colour.Qry_AdjustedRGB());
  if (Qry_BkColor(colour))
    guard.SetTextBkColor(colour.Qry_AdjustedRGB());
  guard.SetHAlign(m_horzAlign);
  guard.SetVAlign(m_vertAlign);
  kBaseStyle::Exec_ApplyToDC(guard);
}

void ksDrwMod::Exec_ApplyToDC(kDCStateGuard& guard) const
{
  if (Qry_IncludeBits(kIncludeRop))
    guard.SetRop2(m_rop);
  if (Qry_IncludeBits(kIncludeBkMode))
    guard.SetBkMode(m_bkMode);
  if (Qry_IncludeBits(kIncludeBkColour))
    guard.SetBkColor(m_bkColour.Qry_AdjustedRGB());
  kBaseStyle::Exec_ApplyToDC(guard);
}
