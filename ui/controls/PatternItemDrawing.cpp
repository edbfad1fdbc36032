#include "ui/controls/PatternItemDrawing.h"

#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "ui/controls/PatternTables.h"

namespace {

constexpr int kDefaultItemHeight = 20;
constexpr int kSwatchInset = 4;
constexpr int kTextGap = 2;
constexpr int kSampleInset = 8;
constexpr int kPatternSize = 8;
constexpr COLORREF kInk = 0x000000;
constexpr COLORREF kPaper = 0xFFFFFF;

RECT Deflated(RECT rect, int by)
{
  return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

// The background the action asks for: the highlight behind a selected item, the window colour behind
// one whose selection went away.
void PaintBackground(CDC& dc, const PatternItem& item, const PatternItemColours& colours)
{
  if (item.selected)
    dc.FillSolidRect(item.rect, colours.highlight);
  else if (item.action == ItemDrawAction::kSelect)
    dc.FillSolidRect(item.rect, colours.window);
}

// Fills the square with the pattern in black ink on white paper, the pattern's corner at the
// square's; the context's colours and brush origin are as before afterwards.
void FillSwatch(CDC& dc, const RECT& square, const CBitmap& pattern)
{
  CBrush brush;
  if (!brush.CreatePatternBrush(pattern))
    return;
  const COLORREF textColour = dc.SetTextColor(kInk);
  const COLORREF background = dc.SetBkColor(kPaper);
  const int mode = dc.SetBkMode(OPAQUE);
  // The C remainder keeps the coordinate's sign, which aligns the tiles with the square all the same.
  const POINT origin = dc.SetBrushOrg(square.left % kPatternSize, square.top % kPatternSize);
  dc.FillRect(square, brush);
  dc.SetBrushOrg(origin.x, origin.y);
  dc.SetBkMode(mode);
  dc.SetBkColor(background);
  dc.SetTextColor(textColour);
}

}  // namespace

int PatternItemHeight(std::optional<int> textHeight, int margin)
{
  if (!textHeight)
    return kDefaultItemHeight;
  return *textHeight + 2 * margin;
}

void DrawFillPatternItem(CDC& dc, const PatternItem& item, const PatternItemColours& colours,
                         const PatternBitmapLoader& loadBitmap)
{
  PaintBackground(dc, item, colours);
  // The swatch square: the item height square at the item's left, shrunk on every side.
  const int height = item.rect.bottom - item.rect.top;
  const RECT square =
      Deflated(RECT{item.rect.left, item.rect.top, item.rect.left + height, item.rect.bottom}, kSwatchInset);
  RECT text{square.left, item.rect.top, item.rect.right - kTextGap, item.rect.bottom};
  if (HasPatternBitmap(item.number)) {
    dc.Rectangle(square);
    if (loadBitmap) {
      const CBitmap pattern = loadBitmap(item.number);
      if (pattern.IsValid())
        FillSwatch(dc, Deflated(square, 1), pattern);
    }
    text.left = square.right + kTextGap;
  }
  dc.SetTextColor(item.selected ? colours.highlightText : colours.windowText);
  const int mode = dc.SetBkMode(TRANSPARENT);
  dc.DrawText(item.text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.SetBkMode(mode);
}

void DrawLinePatternItem(CDC& dc, const PatternItem& item, const PatternItemColours& colours)
{
  PaintBackground(dc, item, colours);
  const RECT sample{item.rect.left + kSampleInset, item.rect.top, item.rect.right - kSampleInset, item.rect.bottom};
  const CPen pen(item.number, 1, item.selected ? colours.highlightText : colours.windowText);
  const CPen previous = dc.SelectObject(pen);
  const int mode = dc.SetBkMode(TRANSPARENT);
  // One line across the sample at its vertical middle; the style's name is not drawn.
  const int middle = (sample.top + sample.bottom) / 2;
  dc.MoveTo(sample.left, middle);
  dc.LineTo(sample.right, middle);
  dc.SetBkMode(mode);
  dc.SelectObject(previous);
}
