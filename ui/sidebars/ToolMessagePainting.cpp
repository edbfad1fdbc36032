#include "ui/sidebars/ToolMessagePainting.h"

#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBrush.h"
#include "imaging/CISImageEx.h"

#include <cstdint>
#include <cstring>

namespace tool_messages {
namespace {

// Variable pitch (2) of the Swiss family (0x20).
constexpr BYTE kVariableSwiss = 0x22;

}  // namespace

CFont MakeFont(int pointSize, int pixelsPerInch)
{
  LOGFONT font;
  // A character height, rounded as the division of the two products rounds.
  const std::int64_t scaled = static_cast<std::int64_t>(pointSize) * pixelsPerInch;
  font.lfHeight = -static_cast<LONG>((scaled + 36) / 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfPitchAndFamily = kVariableSwiss;
  std::strncpy(font.lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
  CFont made;
  made.CreateFontIndirect(font);
  return made;
}

void PaintBackground(CDC& dc, const RECT& area, const CBitmap& pattern)
{
  CBrush brush;
  if (!pattern.IsValid() || !brush.CreatePatternBrush(pattern)) {
    dc.FillRect(area, CDC::StockBrush(LTGRAY_BRUSH));
    return;
  }
  // A one-bit pattern paints its 0 bits in the text colour and its 1 bits in the background colour.
  const COLORREF background = dc.SetBkColor(kPatternOneColour);
  const COLORREF text = dc.SetTextColor(kPatternZeroColour);
  dc.FillRect(area, brush);
  dc.SetTextColor(text);
  dc.SetBkColor(background);
}

void PaintContent(CDC& dc, const RECT& client, const std::string& text, const CFont& font, const CISImageEx* picture)
{
  if (text.empty())
    return;
  RECT inner{client.left + kInset, client.top + kInset, client.right - kInset, client.bottom - kInset};
  const int mode = dc.SetBkMode(TRANSPARENT);
  const CFont previous = font.IsValid() ? dc.SelectObject(font) : CFont();
  const SIZE extent = dc.GetTextExtent(text);
  if (text.find('\n') != std::string::npos || extent.cx > inner.right - inner.left) {
    RECT wrapped = inner;
    dc.DrawText(text, wrapped, DT_WORDBREAK | DT_NOPREFIX);
  } else {
    const UINT align = dc.SetTextAlign(TA_LEFT);
    // Centred down: half the room the line leaves, an odd pixel going below.
    dc.TextOut(inner.left, inner.top + (inner.bottom - inner.top - extent.cy) / 2, text);
    dc.SetTextAlign(align);
  }
  if (font.IsValid())
    dc.SelectObject(previous);
  dc.SetBkMode(mode);
  if (picture != nullptr && picture->HasPixels())
    picture->Draw(dc, inner.right - picture->GetWidth(), inner.top);
}

}  // namespace tool_messages
