/*
 * Checks pen styles and stores them with width and colour. CreatePenIndirect goes through
 * CreatePen, while CreateExtPen has its own, wider rules. Both test everything before resetting
 * the object, so a refused call leaves the old pen as it was.
 */
#include "gdi/objects/CPen.h"

#include "gdi/dc/GdiConstants.h"

#include <algorithm>
#include <cstdlib>

bool CPen::CreatePen(UINT style, int width, COLORREF color)
{
  const UINT kind = style & PS_STYLE_MASK;
  // User-style and alternate pens lie above PS_INSIDEFRAME, so they need CreateExtPen, as do type,
  // cap and join bits.
  if (kind > PS_INSIDEFRAME || (style & ~PS_STYLE_MASK) != 0)
    return false;
  *this = CPen();
  valid_ = true;
  style_ = kind;
  width_ = std::abs(width);
  color_ = color & 0x00FFFFFF;
  return true;
}

bool CPen::CreatePenIndirect(const LOGPEN& logPen)
{
  return CreatePen(logPen.lopnStyle, logPen.lopnWidth.x, logPen.lopnColor);
}

bool CPen::CreateExtPen(UINT style, int width, COLORREF color, std::span<const DWORD> userStyle)
{
  const UINT kind = style & PS_STYLE_MASK;
  const UINT type = style & PS_TYPE_MASK;
  if (kind > PS_ALTERNATE || (type != PS_COSMETIC && type != PS_GEOMETRIC))
    return false;
  if ((style & PS_ENDCAP_MASK) > PS_ENDCAP_FLAT || (style & PS_JOIN_MASK) > PS_JOIN_MITER)
    return false;
  if (type == PS_COSMETIC && width != 1)
    return false;
  if (kind == PS_ALTERNATE && type != PS_COSMETIC)
    return false;
  if (kind == PS_USERSTYLE) {
    if (userStyle.empty() || userStyle.size() > 16 ||
        std::all_of(userStyle.begin(), userStyle.end(), [](DWORD d) { return d == 0; }))
      return false;
  } else if (!userStyle.empty()) {
    // A dash list is refused unless the style is PS_USERSTYLE.
    return false;
  }
  *this = CPen();
  valid_ = true;
  extended_ = type == PS_GEOMETRIC;
  style_ = style & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK);
  // A cosmetic pen must be given width 1 but is stored as 0, the width that stays one device pixel
  // under scaling.
  width_ = type == PS_GEOMETRIC ? std::abs(width) : 0;
  color_ = color & 0x00FFFFFF;
  userStyle_.assign(userStyle.begin(), userStyle.end());
  return true;
}

LOGPEN CPen::GetLogPen() const
{
  LOGPEN logPen;
  logPen.lopnStyle = Style();
  logPen.lopnWidth = {width_, 0};
  logPen.lopnColor = color_;
  return logPen;
}
