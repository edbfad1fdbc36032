/*
 * Gathers the style values of the whole selection into one record, with a bit for each attribute
 * on which the shapes agree. No path or a single one goes through the common value getters;
 * several paths use one summary query on the drawing, whose fields are then copied over. Both ways
 * end in the same text height formatting, so a height reads alike however many shapes are
 * selected.
 */
#include "attributes/panelvalues/StyleValues.h"

#include "attributes/panelvalues/CommonValues.h"
#include "drawing/drawings/kDrawing.h"
#include "shapes/kinds/kMultShapePath.h"

namespace {

// Sets the bit where the shapes agree.
DWORD EqualBit(bool equal, StyleValueBit bit)
{
  return equal ? static_cast<DWORD>(bit) : 0;
}

StyleValues OnePath(const PanelSelection& selection)
{
  StyleValues values;
  const CommonValue<COLORREF> lineColour = CommonLineColor(selection);
  const CommonValue<WORD> lineWidth = CommonLineWidth(selection);
  const CommonValue<WORD> linePattern = CommonLinePattern(selection);
  const CommonValue<COLORREF> fillColour = CommonFillColor(selection);
  const CommonValue<std::string> textHeight = CommonTextHeight(selection);
  const CommonValue<bool> bold = CommonBold(selection);
  const CommonValue<bool> italic = CommonItalic(selection);
  const CommonValue<bool> underline = CommonUnderline(selection);
  const CommonValue<COLORREF> textColour = CommonTextColor(selection);
  const CommonValue<DWORD> endMarkWidth = CommonEndMarkWidth(selection);
  values.lineColour = lineColour.value;
  values.lineWidth = lineWidth.value;
  values.linePattern = linePattern.value;
  values.fillColour = fillColour.value;
  values.textHeight = textHeight.value;
  values.bold = bold.value;
  values.italic = italic.value;
  values.underline = underline.value;
  values.textColour = textColour.value;
  values.endMarkWidth = endMarkWidth.value;
  // Each flag becomes its own bit. With one path and one shape all ten are set; without a path
  // none is, and the values are the getters' defaults.
  values.equal = EqualBit(lineColour.equal, kEqualLineColour) | EqualBit(lineWidth.equal, kEqualLineWidth) |
                 EqualBit(linePattern.equal, kEqualLinePattern) | EqualBit(fillColour.equal, kEqualFillColour) |
                 EqualBit(textHeight.equal, kEqualTextHeight) | EqualBit(bold.equal, kEqualBold) |
                 EqualBit(italic.equal, kEqualItalic) | EqualBit(underline.equal, kEqualUnderline) |
                 EqualBit(textColour.equal, kEqualTextColour) | EqualBit(endMarkWidth.equal, kEqualEndMarkWidth);
  return values;
}

StyleValues SeveralPaths(const PanelSelection& selection)
{
  kDrawing::StyleSummary summary;
  selection.drawing.Qry_StyleSummary(selection.paths, summary);
  // The end mark width isn't assigned on this way, so it keeps the record's default, and its
  // cleared bit tells the reader not to rely on it.
  StyleValues values;
  // The summary's bits are the panel's; it holds no end mark width, so that bit stays clear.
  values.equal = summary.uniform & ~static_cast<DWORD>(kEqualEndMarkWidth);
  values.lineColour = summary.lineColour.Qry_RGB();
  values.lineWidth = summary.profile;
  values.linePattern = summary.linePattern;
  values.fillColour = summary.fillColour.Qry_RGB();
  values.bold = summary.bold;
  values.italic = summary.italic;
  values.underline = summary.underline;
  values.textColour = summary.textColour.Qry_RGB();
  // The first path's font carries the description of a point size; the summary its height.
  LOGFONT font = FirstPathFont(selection);
  // Only the height is replaced; the remaining fields still come from the first path. The sign of
  // the summary's height then decides whether it is read as logical units or as twips.
  font.lfHeight = summary.fontHeight;
  // A point size that no shape sets itself shows as the length it takes.
  const bool noOwnFont = (summary.own & kEqualTextHeight) != 0;
  // The bit is used inverted: when it is set in `own`, the point description is switched off and a
  // negative height is shown as a length.
  values.textHeight = FontHeightText(selection, font, !noOwnFont);
  return values;
}

}  // namespace

StyleValues CollectStyleValues(const PanelSelection& selection)
{
  // An empty selection also goes to OnePath, whose getters cope with having no path.
  return selection.paths.Qry_Count() > 1 ? SeveralPaths(selection) : OnePath(selection);
}
