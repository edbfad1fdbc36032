// How the text box paints: its minimum height, the overflow painting with its continuation marker,
// and the layouts printing and row pagination ask for.
#include "core/language/LoadResString.h"
#include "drawing/rows/FormRows.h"
#include "forms/items/fiText.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// The text fitted when the item is empty, so that an empty item still measures one line.
constexpr const char* kMeasuredWhenEmpty = "X";

// Whether the context paints one of the output states: the form entry window, printing or pages.
bool IsTextOutputState(const SDC& dc)
{
  return dc.Qry_FormEntryFlag() || dc.Qry_Printing() || dc.Qry_OutputFlag();
}

// The rectangle with its bottom at `bottom`: world y grows upwards, so the bottom is the lower edge.
SRect WithBottom(const SRect& bounds, std::int64_t bottom)
{
  return SRect(bounds.left, bounds.top, bounds.right, SaturateCoordinate(bottom));
}
}  // namespace

void fiText::Draw(SDC& dc)
{
  if (!dc.Qry_MetafileFlag() && !Qry_Property(kPropLinkItem).empty())
    if (const std::shared_ptr<kParentResources> resources = dc.Qry_ParentResources())
      Draw_LinkedValue(dc, *resources);
  if (Qry_StateFlag(kMinHeightApplied) == 0 && Qry_Flag(kFlagSet, kTextMultiline) == 0)
    Exec_ApplyMinimumHeight(dc);
  const bool overflowing = !Qry_Property(kPropOverflowForm).empty() || Qry_Flag(kFlagSet, kRowTextAuto) != 0;
  if (overflowing && IsTextOutputState(dc))
    Draw_Overflow(dc);
  else
    formItem::Draw(dc);
}

void fiText::Exec_ApplyMinimumHeight(SDC& dc)
{
  LOGFONT font{};
  if (const ksText* text = Qry_Style().Qry_Text())
    font = text->Qry_LogFont();
  else
    dc.Qry_CurrentLogFont(font);
  // A negative height is in twips; its logical length comes from the absolute value.
  std::int64_t height = font.lfHeight;
  if (height < 0)
    height = dc.Qry_Scale().TwipsToLogical(static_cast<double>(-height));
  // The minimum is the font height and one fifth of it, in whole units.
  const std::int64_t minimum = height + height / 5;
  const SRect bounds = FormRowFrame(*this);
  if (bounds.Height() < minimum)
    Exec_SetFigure(cfRect(WithBottom(bounds, std::int64_t{bounds.top} - minimum)));
  // Marked after the new figure, whose setting resets the handles and with them the mark.
  SetEditState(Qry_EditState() | kMinHeightApplied);
}

void fiText::Draw_Overflow(SDC& dc)
{
  if (dc.Qry_FormEntryFlag())
    Draw_EntryBackground(dc);
  if (GetName().empty()) {
    formItem::Draw(dc);
    return;
  }
  const SRect bounds = FormRowFrame(*this);
  kDCStateGuard guard(dc, Qry_Style());
  if (dc.Qry_FormEntryFlag()) {
    std::string fitting;
    std::string rest;
    std::vector<std::string> lines;
    dc.Exec_SplitToFit(GetName(), bounds, fitting, rest, &lines);
    dc.DrawTextBox(lines, bounds, 0.0);
    if (!rest.empty())
      Draw_Marker(dc, Qry_Flag(kFlagSet, kRowTextAuto) != 0 ? kMoreText : kContinuedText);
    m_lines.clear();
  } else {
    if (!m_lines.empty())
      dc.DrawTextBox(m_lines, bounds, 0.0);
    if (Qry_StateFlag(kContinued) != 0)
      Draw_Marker(dc, kContinuedText);
  }
  guard.Restore();
}

void fiText::Draw_Marker(SDC& dc, UINT text)
{
  const SRect bounds = FormRowFrame(*this);
  const BYTE horz = dc.Qry_HorzAlign();
  const BYTE vert = dc.Qry_VertAlign();
  // One line at the bottom right of the bounds.
  dc.SetHorzAlign(2);
  dc.SetVertAlign(2);
  dc.DrawTextBox({LoadResString(text)}, bounds, 0.0);
  dc.SetHorzAlign(horz);
  dc.SetVertAlign(vert);
}

bool fiText::Exec_LayoutLines(SDC& dc, std::string& rest)
{
  m_lines.clear();
  rest.clear();
  const std::string text = GetName();
  if (text.empty())
    return false;
  kDCStateGuard guard(dc, Qry_Style());
  std::string fitting;
  dc.Exec_SplitToFit(text, FormRowFrame(*this), fitting, rest, &m_lines);
  guard.Restore();
  return !rest.empty();
}

bool fiText::Exec_FitToHeight(SDC& dc, std::int32_t height, std::string& rest)
{
  rest.clear();
  ksText* component = Qry_Style().Qry_Text();
  if (component == nullptr)
    return false;
  kDCStateGuard guard(dc, Qry_Style());
  const std::string text = component->Qry_String().empty() ? kMeasuredWhenEmpty : component->Qry_String();
  const SRect bounds = FormRowFrame(*this);
  // The first fit: the bounds made `height` high.
  const std::int64_t fullBottom = std::int64_t{bounds.top} - height;
  std::string fitting;
  std::vector<std::string> lines;
  dc.Exec_SplitToFit(text, WithBottom(bounds, fullBottom), fitting, rest, &lines);
  const std::int64_t lineHeight = dc.Qry_LineHeight();
  const std::int64_t halfLine = lineHeight / 2;
  bool split = false;
  std::int64_t bottom = 0;
  if (!rest.empty() && !component->Qry_String().empty()) {
    // The second fit leaves room for the marker: the bottom raised by one and a half lines.
    const std::int64_t markerBottom = fullBottom + lineHeight + halfLine;
    fitting.clear();
    rest.clear();
    lines.clear();
    dc.Exec_SplitToFit(text, WithBottom(bounds, markerBottom), fitting, rest, &lines);
    component->SetText(fitting);
    // The kept lines, the marker's line and half a line; never below the second fit's bottom.
    const std::int64_t used = lineHeight + halfLine + static_cast<std::int64_t>(lines.size()) * lineHeight;
    bottom = std::max(std::int64_t{bounds.top} - used, markerBottom);
    split = true;
  } else {
    rest.clear();
    // The lines and half a line; never below the height given.
    const std::int64_t used = static_cast<std::int64_t>(lines.size()) * lineHeight + halfLine;
    bottom = std::max(std::int64_t{bounds.top} - used, fullBottom);
  }
  guard.Restore();
  Exec_SetFigure(cfRect(WithBottom(bounds, bottom)));
  return split;
}
