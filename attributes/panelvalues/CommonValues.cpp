/*
 * Reduces a multiple selection to one value per panel attribute plus a flag telling whether the
 * shapes agree. Most getters hand a small reader to Walk, which goes along the selected paths and
 * asks the drawing for each path's effective value; element length and depth use WalkElements,
 * which goes over the resolved shapes instead and skips those of another class. Text heights take
 * a longer way: the path's font is found first, then turned into display text, so that agreement
 * is judged on what the user would read. Nothing here changes the drawing or keeps state between
 * calls.
 */
#include "attributes/panelvalues/CommonValues.h"

#include "core/base/MathUtil.h"
#include "core/display/viColor.h"
#include "core/language/LoadResString.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"
#include "structures/openings/seDoor.h"
#include "structures/walls/seWallElement.h"

#include <cmath>
#include <cstdlib>

namespace {

// Drawing property 82 is the scene's kind; 10 is an image page.
constexpr int kImagePageScene = 10;
// "Pts" after a point size.
constexpr UINT kPointsString = 6110;
constexpr COLORREF kWhite = 0x00FFFFFF;

// The first path's value and whether every later path's equals it; `start` without a path.
template <typename T, typename Read>
CommonValue<T> Walk(const PanelSelection& selection, T start, Read read)
{
  // The given start survives only when there is no path; with at least one path it is overwritten
  // by what the first path reads, so a caller can't use it as a fallback for an undefined
  // attribute.
  CommonValue<T> common{start, false};
  const std::size_t count = selection.paths.Qry_Count();
  if (count == 0)
    return common;
  // The reader also gets the path's index, because the text height reader needs the shape at the
  // same position in the selection.
  common.value = read(*selection.paths.Qry_Path(0), 0);
  common.equal = true;
  // The walk ends at the first difference, and the value stays that of the first path: readings 3,
  // 3, 5, 3 give value 3 with a false flag, and the fourth path is never read.
  for (std::size_t index = 1; index < count && common.equal; ++index)
    common.equal = read(*selection.paths.Qry_Path(index), index) == common.value;
  return common;
}

// The font of the path's deepest text component with one, else the default font.
LOGFONT PathFont(const PanelSelection& selection, const std::vector<DWORD>& path)
{
  // Zeroed before the query fills it, so no field is left indeterminate. The inherited flag is
  // required by the call but not used here.
  LOGFONT font{};
  bool inherited = false;
  selection.drawing.Qry_TextFont(font, path, inherited);
  return font;
}

// The shape at the whole path; null when the path names none.
const kShape* PathShape(const PanelSelection& selection, const std::vector<DWORD>& path)
{
  if (path.empty())
    return nullptr;
  return selection.drawing.Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()));
}

// A real rounded to the nearest integer with an exact half toward zero.
int RoundHalfTowardZero(double value)
{
  // Rounding works on the magnitude and puts the sign back afterwards, so both signs behave alike:
  // 2.5 gives 2 and -2.5 gives -2, while 2.51 gives 3 and -2.51 gives -3.
  const double floor = std::floor(std::abs(value));
  const double whole = std::abs(value) - floor > 0.5 ? floor + 1 : floor;
  return static_cast<int>(value < 0 ? -whole : whole);
}

// The walk of the element length and depth over the selected shapes: -1 until a matching shape.
template <typename Read>
CommonValue<int> WalkElements(const PanelSelection& selection, Read read)
{
  CommonValue<int> common{0, false};
  // The paths decide whether there is a selection at all, although the values below come from the
  // shapes.
  if (selection.paths.Qry_Count() == 0)
    return common;
  // -1 marks that no shape has matched yet. It must not leak out as a length, so the check after
  // the loop turns it into 0 and false.
  int value = -1;
  common.equal = true;
  for (const kShape* shape : selection.shapes) {
    int own = 0;
    if (!read(shape, own))
      continue;
    // The first match sets the reference and later matches are compared after rounding. Lengths
    // 120.5 and 120.2 both become 120 and agree; 120.5 and 120.6 become 120 and 121, which leaves
    // 120 with a false flag.
    if (value == -1)
      value = own;
    else if (own != value) {
      common.equal = false;
      break;
    }
  }
  if (value == -1)
    return CommonValue<int>{0, false};
  common.value = value;
  return common;
}

}  // namespace

CommonValue<COLORREF> CommonLineColor(const PanelSelection& selection, COLORREF start)
{
  // Only the resulting colour is compared. Whether a path inherited it or defines it itself is
  // dropped, so two shapes agree even when their colour comes from different levels. The other
  // line and fill getters treat the inherited flag the same way.
  return Walk<COLORREF>(selection, start, [&selection](const std::vector<DWORD>& path, std::size_t) {
    viColor colour;
    bool inherited = false;
    selection.drawing.Qry_PathLineColor(colour, path, inherited);
    return colour.Qry_RGB();
  });
}

CommonValue<WORD> CommonLineWidth(const PanelSelection& selection)
{
  return Walk<WORD>(selection, 0, [&selection](const std::vector<DWORD>& path, std::size_t) {
    bool inherited = false;
    return selection.drawing.Qry_PathProfile(path, inherited);
  });
}

CommonValue<WORD> CommonLinePattern(const PanelSelection& selection)
{
  return Walk<WORD>(selection, 0, [&selection](const std::vector<DWORD>& path, std::size_t) {
    bool inherited = false;
    return selection.drawing.Qry_PathLinePattern(path, inherited);
  });
}

CommonValue<COLORREF> CommonFillColor(const PanelSelection& selection, COLORREF start)
{
  return Walk<COLORREF>(selection, start, [&selection](const std::vector<DWORD>& path, std::size_t) {
    viColor colour;
    bool inherited = false;
    selection.drawing.Qry_PathFillColor(colour, path, inherited);
    return colour.Qry_RGB();
  });
}

CommonValue<WORD> CommonFillPattern(const PanelSelection& selection)
{
  return Walk<WORD>(selection, 0, [&selection](const std::vector<DWORD>& path, std::size_t) {
    bool inherited = false;
    return selection.drawing.Qry_PathFillType(path, inherited);
  });
}

CommonValue<COLORREF> CommonFillPatternColor(const PanelSelection& selection, COLORREF start)
{
  return Walk<COLORREF>(selection, start, [&selection](const std::vector<DWORD>& path, std::size_t) {
    viColor colour;
    bool inherited = false;
    selection.drawing.Qry_PathFillPatternColor(colour, path, inherited);
    return colour.Qry_RGB();
  });
}

CommonValue<bool> CommonBold(const PanelSelection& selection)
{
  return Walk<bool>(selection, false, [&selection](const std::vector<DWORD>& path, std::size_t) {
    // An exact comparison: weights such as 600 or 800 count as not bold, and two shapes with those
    // different weights therefore agree.
    return PathFont(selection, path).lfWeight == FW_BOLD;
  });
}

CommonValue<bool> CommonItalic(const PanelSelection& selection)
{
  return Walk<bool>(selection, false, [&selection](const std::vector<DWORD>& path, std::size_t) {
    // The font field is a byte, so it is reduced to a yes or no before the comparison; two
    // different nonzero values still count as equal.
    return PathFont(selection, path).lfItalic != 0;
  });
}

CommonValue<bool> CommonUnderline(const PanelSelection& selection)
{
  return Walk<bool>(selection, false, [&selection](const std::vector<DWORD>& path, std::size_t) {
    return PathFont(selection, path).lfUnderline != 0;
  });
}

CommonValue<COLORREF> CommonTextColor(const PanelSelection& selection, COLORREF start)
{
  return Walk<COLORREF>(selection, start, [&selection](const std::vector<DWORD>& path, std::size_t) -> COLORREF {
    ksText merged;
    viColor colour;
    if (selection.drawing.Qry_TextStyle(path, merged) && merged.Qry_TextColor(colour))
      return colour.Qry_RGB();
    // A path without a text colour reads as 0, which is also black, so it agrees with a path that
    // is explicitly black.
    return 0;
  });
}

CommonValue<std::string> CommonTextHeight(const PanelSelection& selection)
{
  // The reader below uses the path's index to pick the shape, so the two lists must be equally
  // long; with more paths than shapes it would read past the end of the vector.
  if (selection.paths.Qry_Count() == 0 || selection.paths.Qry_Count() != selection.shapes.size())
    return {};
  return Walk<std::string>(selection, "", [&selection](const std::vector<DWORD>& path, std::size_t index) {
    return TextHeightText(selection, path, selection.shapes[index]);
  });
}

CommonValue<DWORD> CommonEndMarkWidth(const PanelSelection& selection)
{
  return Walk<DWORD>(selection, 0, [&selection](const std::vector<DWORD>& path, std::size_t) -> DWORD {
    const kShape* shape = PathShape(selection, path);
    // A path that leads to no shape reads as 0 and so agrees with a shape that reports 0.
    return shape ? shape->Qry_LinkedShapeId() : 0;
  });
}

CommonValue<int> CommonElementLength(const PanelSelection& selection)
{
  return WalkElements(selection, [](const kShape* shape, int& value) {
    const auto* element = dynamic_cast<const seWallElement*>(shape);
    if (!element)
      return false;
    value = RoundHalfTowardZero(element->Qry_Length());
    return true;
  });
}

CommonValue<int> CommonElementDepth(const PanelSelection& selection)
{
  return WalkElements(selection, [](const kShape* shape, int& value) {
    // The cast also yields null for a null shape, so such an entry is skipped like one of another
    // class.
    const auto* door = dynamic_cast<const seDoor*>(shape);
    if (!door || door->Qry_OpeningKind() != seWallElement::OpeningKind::kGarageDoor)
      return false;
    value = RoundHalfTowardZero(door->Qry_OverheadDepth());
    return true;
  });
}

CommonValue<int> CommonDimFlag(const PanelSelection& selection)
{
  // Works on the shapes alone and doesn't look at the paths; an empty selection gives 0 and false.
  CommonValue<int> common{0, !selection.shapes.empty()};
  for (std::size_t index = 0; index < selection.shapes.size(); ++index) {
    const auto* line = dynamic_cast<const kLnWrap*>(selection.shapes[index]);
    if (!line) {
      // The loop goes on, but the flag can no longer become true. Flags 1 and 1 followed by
      // another kind of shape give value 1 and false; when the other kind comes first, the value
      // stays 0.
      common.equal = false;
      continue;
    }
    if (index == 0)
      common.value = line->Qry_DimensionFlag();
    else if (line->Qry_DimensionFlag() != common.value)
      common.equal = false;
  }
  return common;
}

bool CustomColor(const PanelSelection& selection, int pickerIndex, COLORREF& colour)
{
  if (selection.paths.Qry_Count() == 0)
    return false;
  // Set before the index is checked, so each true return leaves a defined colour. On the false
  // return above, the caller's colour is untouched.
  colour = viColor::kNotSet;
  if (pickerIndex < 10 || pickerIndex > 12)
    return true;
  if (const kShape* shape = PathShape(selection, *selection.paths.Qry_FirstPath()))
    colour = shape->Qry_TextColor(pickerIndex - 10);
  return true;
}

std::string TextHeightText(const PanelSelection& selection, const std::vector<DWORD>& path, const kShape* shape)
{
  ksText merged;
  LOGFONT font{};
  // The merged style is asked first, and the path's font steps in when there is no style or the
  // style holds no font.
  if (!selection.drawing.Qry_TextStyle(path, merged) || !merged.Qry_Font(font))
    font = PathFont(selection, path);
  // A point size in twips shows as points where the text keeps its own size.
  const ksText* own = shape ? shape->Qry_Style().Qry_Text() : nullptr;
  LOGFONT ownFont{};
  const bool ownFontSet = own && own->Qry_Font(ownFont);
  // The shape's own font settles the question first; the scene type is read only when the shape is
  // null, has no text style of its own or that style sets no font.
  const bool points = ownFontSet || selection.drawing.Qry_PropertyInt(kPropSceneType) == kImagePageScene;
  return FontHeightText(selection, font, points);
}

std::string FontHeightText(const PanelSelection& selection, const LOGFONT& font, bool points)
{
  // The sign of the height selects the unit. A height of -240 is 240 twips, or 12 points: with
  // points it shows as the font's description, otherwise a zoom of 1.5 makes it 360 twips before
  // the conversion to a length. A height of 0 takes the same way as a negative one.
  const kDgmScale& scale = selection.drawing.Qry_Scale();
  // Logical units as they stand.
  if (font.lfHeight > 0)
    return scale.FormatLogical(font.lfHeight, selection.metric);
  if (points)
    return Qry_FontDescription(font) + " " + LoadResString(kPointsString);
  // The twips zoomed as the window draws them, rounded, then taken to logical units.
  const int twips = RoundHalfTowardZero(std::abs(static_cast<double>(font.lfHeight)) * selection.scaleFactor);
  return scale.FormatLogical(scale.TwipsToLogical(twips), selection.metric);
}

LOGFONT FirstPathFont(const PanelSelection& selection)
{
  // Without a path the result is a zeroed font, not the drawing's default one.
  const kMultShapePath::Path* first = selection.paths.Qry_FirstPath();
  return first ? PathFont(selection, *first) : LOGFONT{};
}
