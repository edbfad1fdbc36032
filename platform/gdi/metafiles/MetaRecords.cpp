/*
 * Records drawing calls in two metafile formats at once: each call appends an EMF record with
 * 32-bit values to m_emf and a WMF record with 16-bit values to m_wmf. EmfRecord and WmfRecord are
 * the only places that add to those streams, and they keep the padding, record counts and largest
 * size that the headers need later. Pens, brushes and fonts go through Select, which tracks the
 * handle slots of both formats. Enhanced and Windows then wrap the collected records in a header
 * and an end record without changing them, so either can be called at any time and more than once.
 */
#include "gdi/metafiles/MetaRecords.h"

#include "afx/Codepage.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/Dib.h"

#include <algorithm>
#include <cstring>

namespace {

// Enhanced metafile record types.
enum : DWORD {
  EMR_HEADER = 1,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYPOLYGON = 8,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_EOF = 14,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETROP2 = 20,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ROUNDRECT = 44,
  EMR_ARC = 45,
  EMR_CHORD = 46,
  EMR_PIE = 47,
  EMR_LINETO = 54,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
};

// Old-style metafile functions.
enum : WORD {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103,
  META_SETROP2 = 0x0104,
  META_SETPOLYFILLMODE = 0x0106,
  META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E,
  META_DELETEOBJECT = 0x01F0,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_SETVIEWPORTORG = 0x020D,
  META_SETVIEWPORTEXT = 0x020E,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_INTERSECTCLIPRECT = 0x0416,
  META_ELLIPSE = 0x0418,
  META_RECTANGLE = 0x041B,
  META_POLYPOLYGON = 0x0538,
  META_ROUNDRECT = 0x061C,
  META_ARC = 0x0817,
  META_PIE = 0x081A,
  META_CHORD = 0x0830,
  META_EXTTEXTOUT = 0x0A32,
  META_STRETCHDIB = 0x0F43,
};

// Written low byte first, the number comes out as the characters space, E, M, F.
constexpr DWORD kEmfSignature = 0x464D4520;  // " EMF"

// Both formats are little-endian, so the low byte goes first whatever the host's byte order. Bits
// above the 16th are dropped: 0x0213 becomes 13 02.
void Put16(std::vector<BYTE>& out, std::uint32_t value)
{
  out.push_back(static_cast<BYTE>(value));
  out.push_back(static_cast<BYTE>(value >> 8));
}

void Put32(std::vector<BYTE>& out, std::uint32_t value)
{
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Pads the length of the whole buffer, not of the last item. This aligns a record only because the
// buffer was already aligned when the record began.
void PadTo(std::vector<BYTE>& out, std::size_t multiple)
{
  while (out.size() % multiple != 0)
    out.push_back(0);
}

// WMF coordinates are 16-bit: values beyond that range are held at its ends.
std::int16_t Short(int value)
{
  // A plain cast would wrap, turning 40000 into -25536 and throwing the point to the opposite
  // side; clamping gives 32767.
  return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// Decodes UTF-8 by taking each sequence's length from its lead byte, then adding six bits per
// following byte. For E2 82 AC the lead gives 2, then 0x82, then 0x20AC. A sequence cut off by the
// end of the text yields the bits read so far.
std::u16string Utf16(std::string_view utf8)
{
  std::u16string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    std::uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    // Code points beyond 16 bits need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
    // splits into D83D and DE00. One character then counts as two units, which matters to the
    // advances in ExtTextOut.
    if (code >= 0x10000) {
      code -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(code));
    }
  }
  return text;
}

void PutRect(std::vector<BYTE>& out, int left, int top, int right, int bottom)
{
  Put32(out, static_cast<std::uint32_t>(left));
  Put32(out, static_cast<std::uint32_t>(top));
  Put32(out, static_cast<std::uint32_t>(right));
  Put32(out, static_cast<std::uint32_t>(bottom));
}

// The logical bounds of points, inclusive, as EMF figure records carry them.
void PutBounds(std::vector<BYTE>& out, std::span<const POINT> points)
{
  if (points.empty()) {
    // With inclusive edges, a right edge below the left one marks an empty rectangle; 0, 0, 0, 0
    // would still cover one point.
    PutRect(out, 0, 0, -1, -1);
    return;
  }
  int left = points[0].x, top = points[0].y, right = left, bottom = top;
  for (const POINT& p : points) {
    left = std::min<int>(left, p.x);
    right = std::max<int>(right, p.x);
    top = std::min<int>(top, p.y);
    bottom = std::max<int>(bottom, p.y);
  }
  PutRect(out, left, top, right, bottom);
}

}  // namespace

MetaRecords::MetaRecords() = default;

// Hands out the lowest free slot and grows the table only when none is free. With used = {true,
// false, true} it returns 1. WMF depends on this rule: its create records carry no handle, and a
// player puts the new object in the lowest free place, so the slot chosen here must match.
int MetaRecords::Objects::Take()
{
  const auto free = std::find(used.begin(), used.end(), false);
  // Taken before push_back, which may invalidate the iterator. When nothing is free, this is the
  // old size and so the index of the element about to be added.
  const int slot = static_cast<int>(free - used.begin());
  if (free == used.end())
    used.push_back(true);
  else
    *free = true;
  // The high-water mark goes into the file headers, from which a player sizes its handle table.
  most = std::max(most, used.size());
  return slot;
}

// Every EMF record passes through here. The stored size covers the 8 bytes of type and size plus
// the payload rounded up to four: 5 payload bytes give 16. It has to agree with the padding added
// below, since a reader uses it to step to the next record.
void MetaRecords::EmfRecord(DWORD type, const std::vector<BYTE>& payload)
{
  std::vector<BYTE>& out = m_emf.bytes;
  Put32(out, type);
  Put32(out, static_cast<std::uint32_t>(8 + ((payload.size() + 3) & ~std::size_t{3})));
  out.insert(out.end(), payload.begin(), payload.end());
  PadTo(out, 4);
  ++m_emf.records;
}

void MetaRecords::Emf(DWORD type, std::span<const std::int32_t> values)
{
  std::vector<BYTE> payload;
  for (const std::int32_t value : values)
    Put32(payload, static_cast<std::uint32_t>(value));
  EmfRecord(type, payload);
}

// The WMF counterpart of EmfRecord. LineTo has 4 payload bytes and so takes 5 words. The largest
// record is noted because the WMF header has to state it.
void MetaRecords::WmfRecord(WORD function, const std::vector<BYTE>& payload)
{
  std::vector<BYTE>& out = m_wmf.bytes;
  // The size in 16-bit words: 3 for the size and function, then the parameters rounded up.
  const auto words = static_cast<std::uint32_t>(3 + (payload.size() + 1) / 2);
  Put32(out, words);
  Put16(out, function);
  out.insert(out.end(), payload.begin(), payload.end());
  PadTo(out, 2);
  ++m_wmf.records;
  m_wmf.largest = std::max(m_wmf.largest, words);
}

void MetaRecords::Wmf(WORD function, std::span<const std::int16_t> words)
{
  std::vector<BYTE> payload;
  for (const std::int16_t word : words)
    Put16(payload, static_cast<std::uint16_t>(word));
  WmfRecord(function, payload);
}

void MetaRecords::SetMapMode(int mode)
{
  // The span refers to a temporary list that lives only until the end of this statement. That is
  // enough, because Emf and Wmf copy the values out before they return.
  Emf(EMR_SETMAPMODE, std::initializer_list<std::int32_t>{mode});
  Wmf(META_SETMAPMODE, std::initializer_list<std::int16_t>{Short(mode)});
}

void MetaRecords::SetWindowOrg(int x, int y)
{
  Emf(EMR_SETWINDOWORGEX, std::initializer_list<std::int32_t>{x, y});
  // WMF stores parameters in reverse order, so y comes before x here and in the other coordinate
  // calls. EMF keeps the order of the call.
  Wmf(META_SETWINDOWORG, std::initializer_list<std::int16_t>{Short(y), Short(x)});
}

void MetaRecords::SetWindowExt(int cx, int cy)
{
  Emf(EMR_SETWINDOWEXTEX, std::initializer_list<std::int32_t>{cx, cy});
  Wmf(META_SETWINDOWEXT, std::initializer_list<std::int16_t>{Short(cy), Short(cx)});
}

void MetaRecords::SetViewportOrg(int x, int y)
{
  Emf(EMR_SETVIEWPORTORGEX, std::initializer_list<std::int32_t>{x, y});
  Wmf(META_SETVIEWPORTORG, std::initializer_list<std::int16_t>{Short(y), Short(x)});
}

void MetaRecords::SetViewportExt(int cx, int cy)
{
  Emf(EMR_SETVIEWPORTEXTEX, std::initializer_list<std::int32_t>{cx, cy});
  Wmf(META_SETVIEWPORTEXT, std::initializer_list<std::int16_t>{Short(cy), Short(cx)});
}

void MetaRecords::SetTextColor(COLORREF color)
{
  Emf(EMR_SETTEXTCOLOR, std::initializer_list<std::int32_t>{static_cast<std::int32_t>(color)});
  // The colour is split into raw 16-bit halves, low half first, and must not go through Short,
  // which would clamp it. 0x00FF8040 gives 0x8040 and 0x00FF, so the bytes read 40 80 FF 00.
  Wmf(META_SETTEXTCOLOR, std::initializer_list<std::int16_t>{static_cast<std::int16_t>(color & 0xFFFF),
                                                             static_cast<std::int16_t>(color >> 16)});
}

void MetaRecords::SetBkColor(COLORREF color)
{
  Emf(EMR_SETBKCOLOR, std::initializer_list<std::int32_t>{static_cast<std::int32_t>(color)});
  Wmf(META_SETBKCOLOR, std::initializer_list<std::int16_t>{static_cast<std::int16_t>(color & 0xFFFF),
                                                           static_cast<std::int16_t>(color >> 16)});
}

void MetaRecords::SetBkMode(int mode)
{
  Emf(EMR_SETBKMODE, std::initializer_list<std::int32_t>{mode});
  Wmf(META_SETBKMODE, std::initializer_list<std::int16_t>{Short(mode)});
}

void MetaRecords::SetPolyFillMode(int mode)
{
  Emf(EMR_SETPOLYFILLMODE, std::initializer_list<std::int32_t>{mode});
  Wmf(META_SETPOLYFILLMODE, std::initializer_list<std::int16_t>{Short(mode)});
}

void MetaRecords::SetROP2(int mode)
{
  Emf(EMR_SETROP2, std::initializer_list<std::int32_t>{mode});
  Wmf(META_SETROP2, std::initializer_list<std::int16_t>{Short(mode)});
}

void MetaRecords::SetTextAlign(UINT align)
{
  // Remembered so that ExtTextOut can tell whether it needs a temporary alignment and what to put
  // back afterwards.
  m_textAlign = align;
  Emf(EMR_SETTEXTALIGN, std::initializer_list<std::int32_t>{static_cast<std::int32_t>(align)});
  // These are flag bits, so they are cast and not clamped.
  Wmf(META_SETTEXTALIGN, std::initializer_list<std::int16_t>{static_cast<std::int16_t>(align)});
}

// Writes create, select and delete records in that order for both formats. The previous object of
// the same kind may only be deleted once the new one has taken its place, because GDI does not
// delete an object that is still selected. The new object therefore needs a slot of its own for a
// moment: the first pen gets slot 0, the second slot 1, and after slot 0 is released the third pen
// gets it again.
void MetaRecords::Select(ObjectKind kind, const std::vector<BYTE>& emfPayload, WORD wmfFunction,
                         const std::vector<BYTE>& wmfPayload)
{
  const DWORD emfCreate = kind == ObjectKind::Pen     ? EMR_CREATEPEN
                          : kind == ObjectKind::Brush ? EMR_CREATEBRUSHINDIRECT
                                                      : EMR_EXTCREATEFONTINDIRECTW;
  // EMF handles count from 1 (0 is the metafile itself).
  const int emfSlot = m_emfObjects.Take();
  // The EMF create record begins with the handle it defines, and the select and delete records
  // must use the same slot + 1.
  std::vector<BYTE> create;
  Put32(create, static_cast<std::uint32_t>(emfSlot + 1));
  create.insert(create.end(), emfPayload.begin(), emfPayload.end());
  EmfRecord(emfCreate, create);
  Emf(EMR_SELECTOBJECT, std::initializer_list<std::int32_t>{emfSlot + 1});

  const int wmfSlot = m_wmfObjects.Take();
  // This payload has no handle in it; the select record below relies on the slot that Take worked
  // out.
  WmfRecord(wmfFunction, wmfPayload);
  Wmf(META_SELECTOBJECT, std::initializer_list<std::int16_t>{static_cast<std::int16_t>(wmfSlot)});

  // References, so that the slots assigned at the end land in the table entry for this kind.
  int& emfSelected = kind == ObjectKind::Pen     ? m_emfObjects.pen
                     : kind == ObjectKind::Brush ? m_emfObjects.brush
                                                 : m_emfObjects.font;
  int& wmfSelected = kind == ObjectKind::Pen     ? m_wmfObjects.pen
                     : kind == ObjectKind::Brush ? m_wmfObjects.brush
                                                 : m_wmfObjects.font;
  // A negative slot means that no object of this kind is selected yet, so there is nothing to
  // delete.
  if (emfSelected >= 0) {
    Emf(EMR_DELETEOBJECT, std::initializer_list<std::int32_t>{emfSelected + 1});
    m_emfObjects.used[emfSelected] = false;
  }
  if (wmfSelected >= 0) {
    Wmf(META_DELETEOBJECT, std::initializer_list<std::int16_t>{static_cast<std::int16_t>(wmfSelected)});
    m_wmfObjects.used[wmfSelected] = false;
  }
  emfSelected = emfSlot;
  wmfSelected = wmfSlot;
}

void MetaRecords::SelectPen(const LOGPEN& pen)
{
  // Kept so that FillSolidRect can bring this pen back after using its own.
  m_pen = pen;
  std::vector<BYTE> emf;
  Put32(emf, pen.lopnStyle);
  Put32(emf, static_cast<std::uint32_t>(pen.lopnWidth.x));
  // The pen width is a point, of which only x counts; y is still written to keep the colour at its
  // fixed place.
  Put32(emf, 0);
  Put32(emf, pen.lopnColor);
  std::vector<BYTE> wmf;
  Put16(wmf, pen.lopnStyle);
  Put16(wmf, static_cast<std::uint16_t>(Short(pen.lopnWidth.x)));
  Put16(wmf, 0);
  Put32(wmf, pen.lopnColor);
  Select(ObjectKind::Pen, emf, META_CREATEPENINDIRECT, wmf);
}

void MetaRecords::SelectBrush(const LOGBRUSH& brush)
{
  m_brush = brush;
  std::vector<BYTE> emf;
  Put32(emf, brush.lbStyle);
  Put32(emf, brush.lbColor);
  Put32(emf, brush.lbHatch);
  std::vector<BYTE> wmf;
  Put16(wmf, brush.lbStyle);
  Put32(wmf, brush.lbColor);
  Put16(wmf, brush.lbHatch);
  Select(ObjectKind::Brush, emf, META_CREATEBRUSHINDIRECT, wmf);
}

// Both formats share the field order but not the widths. The EMF payload is 5 * 4 + 8 + 32 * 2 =
// 92 bytes, the WMF one 5 * 2 + 8 + 32 = 50.
void MetaRecords::SelectFont(const LOGFONT& font)
{
  const auto putCommon = [&font](std::vector<BYTE>& out, bool wide) {
    const auto put = [&out, wide](LONG value) {
      if (wide)
        Put32(out, static_cast<std::uint32_t>(value));
      else
        Put16(out, static_cast<std::uint16_t>(Short(value)));
    };
    put(font.lfHeight);
    put(font.lfWidth);
    put(font.lfEscapement);
    put(font.lfOrientation);
    put(font.lfWeight);
    out.insert(out.end(), {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                           font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily});
  };
  // strnlen keeps the read inside the array when a face name fills it without a terminator.
  const std::string_view face(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  std::vector<BYTE> emf;
  putCommon(emf, true);
  std::u16string wideFace = Utf16(face);
  // Short names are filled up with nulls and long ones cut to 31 units, so the field is always 32
  // units long and ends in a null.
  wideFace.resize(LF_FACESIZE - 1);
  wideFace.push_back(0);
  for (const char16_t unit : wideFace)
    Put16(emf, unit);
  std::vector<BYTE> wmf;
  putCommon(wmf, false);
  std::string narrowFace = Utf8ToCp1252(face);
  narrowFace.resize(LF_FACESIZE, '\0');
  // A name of 32 bytes or more would otherwise fill the field and leave no terminator.
  narrowFace.back() = '\0';
  wmf.insert(wmf.end(), narrowFace.begin(), narrowFace.end());
  Select(ObjectKind::Font, emf, META_CREATEFONTINDIRECT, wmf);
}

void MetaRecords::MoveTo(int x, int y)
{
  Emf(EMR_MOVETOEX, std::initializer_list<std::int32_t>{x, y});
  Wmf(META_MOVETO, std::initializer_list<std::int16_t>{Short(y), Short(x)});
}

void MetaRecords::LineTo(int x, int y)
{
  Emf(EMR_LINETO, std::initializer_list<std::int32_t>{x, y});
  Wmf(META_LINETO, std::initializer_list<std::int16_t>{Short(y), Short(x)});
}

// Shared by Polyline and Polygon, whose records differ only in their type. Points keep x before y
// even in WMF, since the reversed order applies to parameters and not to point arrays. No points
// give empty bounds and a count of zero.
void MetaRecords::PointRecords(DWORD emfType, WORD wmfFunction, std::span<const POINT> points)
{
  std::vector<BYTE> emf;
  PutBounds(emf, points);
  Put32(emf, static_cast<std::uint32_t>(points.size()));
  std::vector<BYTE> wmf;
  Put16(wmf, static_cast<std::uint16_t>(points.size()));
  for (const POINT& p : points) {
    Put32(emf, static_cast<std::uint32_t>(p.x));
    Put32(emf, static_cast<std::uint32_t>(p.y));
    Put16(wmf, static_cast<std::uint16_t>(Short(p.x)));
    Put16(wmf, static_cast<std::uint16_t>(Short(p.y)));
  }
  EmfRecord(emfType, emf);
  WmfRecord(wmfFunction, wmf);
}

void MetaRecords::Polyline(std::span<const POINT> points)
{
  PointRecords(EMR_POLYLINE, META_POLYLINE, points);
}

void MetaRecords::Polygon(std::span<const POINT> points)
{
  PointRecords(EMR_POLYGON, META_POLYGON, points);
}

// The polygons lie one after another in points, and counts says where each ends, so the counts
// must add up to points.size(). All counts precede all points in both formats, but only EMF also
// stores the total. A triangle and a square give counts 3 and 4 and a total of 7.
void MetaRecords::PolyPolygon(std::span<const POINT> points, std::span<const int> counts)
{
  std::vector<BYTE> emf;
  PutBounds(emf, points);
  Put32(emf, static_cast<std::uint32_t>(counts.size()));
  Put32(emf, static_cast<std::uint32_t>(points.size()));
  for (const int count : counts)
    Put32(emf, static_cast<std::uint32_t>(count));
  std::vector<BYTE> wmf;
  Put16(wmf, static_cast<std::uint16_t>(counts.size()));
  for (const int count : counts)
    Put16(wmf, static_cast<std::uint16_t>(count));
  for (const POINT& p : points) {
    Put32(emf, static_cast<std::uint32_t>(p.x));
    Put32(emf, static_cast<std::uint32_t>(p.y));
    Put16(wmf, static_cast<std::uint16_t>(Short(p.x)));
    Put16(wmf, static_cast<std::uint16_t>(Short(p.y)));
  }
  EmfRecord(EMR_POLYPOLYGON, emf);
  WmfRecord(META_POLYPOLYGON, wmf);
}

void MetaRecords::Rectangle(int left, int top, int right, int bottom)
{
  Emf(EMR_RECTANGLE, std::initializer_list<std::int32_t>{left, top, right, bottom});
  Wmf(META_RECTANGLE, std::initializer_list<std::int16_t>{Short(bottom), Short(right), Short(top), Short(left)});
}

void MetaRecords::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
  Emf(EMR_ROUNDRECT, std::initializer_list<std::int32_t>{left, top, right, bottom, width, height});
  Wmf(META_ROUNDRECT, std::initializer_list<std::int16_t>{Short(height), Short(width), Short(bottom), Short(right),
                                                          Short(top), Short(left)});
}

void MetaRecords::Ellipse(int left, int top, int right, int bottom)
{
  Emf(EMR_ELLIPSE, std::initializer_list<std::int32_t>{left, top, right, bottom});
  Wmf(META_ELLIPSE, std::initializer_list<std::int16_t>{Short(bottom), Short(right), Short(top), Short(left)});
}

// The eight values go into the WMF record in exactly the reverse of their EMF order, so the end
// point comes first and the left edge last.
void MetaRecords::ArcFigure(ArcKind kind, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                            int yEnd)
{
  const DWORD emf = kind == ArcKind::Arc ? EMR_ARC : kind == ArcKind::Chord ? EMR_CHORD : EMR_PIE;
  const WORD wmf = kind == ArcKind::Arc ? META_ARC : kind == ArcKind::Chord ? META_CHORD : META_PIE;
  Emf(emf, std::initializer_list<std::int32_t>{left, top, right, bottom, xStart, yStart, xEnd, yEnd});
  Wmf(wmf, std::initializer_list<std::int16_t>{Short(yEnd), Short(xEnd), Short(yStart), Short(xStart), Short(bottom),
                                               Short(right), Short(top), Short(left)});
}

// Draws the fill as a borderless rectangle with a temporary pen and brush, then selects the former
// ones again through new create records.
void MetaRecords::FillSolidRect(const RECT& rect, COLORREF color)
{
  // These must be copies: SelectPen and SelectBrush below overwrite m_pen and m_brush.
  const std::optional<LOGPEN> pen = m_pen;
  const std::optional<LOGBRUSH> brush = m_brush;
  SelectPen(LOGPEN{PS_NULL, POINT{0, 0}, 0});
  SelectBrush(LOGBRUSH{BS_SOLID, color, 0});
  // A rectangle drawn with the null pen leaves out its right and bottom edges: one more each way.
  Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  if (pen)
    SelectPen(*pen);
  if (brush)
    SelectBrush(*brush);
}

// Writes the text as UTF-16 for EMF and as code page 1252 for WMF. An alignment that differs from
// the current one is set by a record of its own before the text and undone by another after it, so
// later text is not affected.
void MetaRecords::ExtTextOut(int x, int y, UINT align, UINT options, const RECT* rect, std::string_view utf8,
                             std::span<const int> dx)
{
  const UINT previous = m_textAlign;
  if (align != previous)
    SetTextAlign(align);
  const std::u16string wide = Utf16(utf8);
  // There is one advance per UTF-16 unit. If dx is too short to cover them all, it is left out of
  // both records.
  const bool withDx = !dx.empty() && dx.size() >= wide.size();
  const RECT box = rect ? *rect : RECT{0, 0, -1, -1};
  // EMR_EXTTEXTOUTW: bounds, graphics mode 1, scales 0, then the text record: reference point, count,
  // string offset, options, rectangle, advances offset; the string and advances follow.
  constexpr std::uint32_t kTextStart = 76;
  // Rounded like the PadTo after the string, so that the advances offset points just past the
  // padding. For "abc", 6 bytes become 8 and the advances start at 76 + 8 = 84.
  const std::uint32_t stringBytes = static_cast<std::uint32_t>((wide.size() * 2 + 3) & ~std::size_t{3});
  std::vector<BYTE> emf;
  PutRect(emf, 0, 0, -1, -1);
  Put32(emf, 1);
  Put32(emf, 0);
  Put32(emf, 0);
  Put32(emf, static_cast<std::uint32_t>(x));
  Put32(emf, static_cast<std::uint32_t>(y));
  Put32(emf, static_cast<std::uint32_t>(wide.size()));
  Put32(emf, kTextStart);
  Put32(emf, options);
  PutRect(emf, box.left, box.top, box.right, box.bottom);
  Put32(emf, withDx ? kTextStart + stringBytes : 0);
  for (const char16_t unit : wide)
    Put16(emf, unit);
  PadTo(emf, 4);
  if (withDx)
    for (std::size_t i = 0; i < wide.size(); ++i)
      Put32(emf, static_cast<std::uint32_t>(dx[i]));
  EmfRecord(EMR_EXTTEXTOUTW, emf);

  const std::string narrow = Utf8ToCp1252(utf8);
  std::vector<BYTE> wmf;
  Put16(wmf, static_cast<std::uint16_t>(Short(y)));
  Put16(wmf, static_cast<std::uint16_t>(Short(x)));
  Put16(wmf, static_cast<std::uint16_t>(narrow.size()));
  Put16(wmf, options);
  // The WMF rectangle is optional, and a reader looks for it only when one of these flags is set.
  // EMF has a fixed place for it and takes the empty box instead.
  if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED)))
    for (const LONG value : {box.left, box.top, box.right, box.bottom})
      Put16(wmf, static_cast<std::uint16_t>(Short(value)));
  wmf.insert(wmf.end(), narrow.begin(), narrow.end());
  // Everything before the string has an even length, so this puts the advances on a word boundary.
  PadTo(wmf, 2);
  // The advances belong to UTF-16 units and fit the narrow text only while both have the same
  // length. A surrogate pair, for one, can make them differ, and then every later advance would go
  // to the wrong character.
  if (withDx && narrow.size() == wide.size())
    for (std::size_t i = 0; i < narrow.size(); ++i)
      Put16(wmf, static_cast<std::uint16_t>(Short(dx[i])));
  WmfRecord(META_EXTTEXTOUT, wmf);
  if (align != previous)
    SetTextAlign(previous);
}

// Both records embed the same packed bitmap, but only EMF describes where its parts lie.
void MetaRecords::StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth,
                                int sourceHeight, const Dib& dib, DWORD rop)
{
  const std::vector<std::uint8_t> packed = dib.Packed();
  const auto bitsSize = static_cast<std::uint32_t>(dib.Bits().size());
  // The packed form holds the info part followed by the bits, so what remains after taking off the
  // bits is the info size. With 40 bytes of info, the bits begin at 80 + 40 = 120.
  const auto infoSize = static_cast<std::uint32_t>(packed.size()) - bitsSize;
  // EMR_STRETCHDIBITS: bounds, destination, source, the info and bits offsets and sizes, colour use,
  // raster operation, destination size; the bitmap info and bits follow.
  constexpr std::uint32_t kInfoStart = 80;
  std::vector<BYTE> emf;
  // Bounds are inclusive, hence the - 1: x = 10 and width = 4 end at 13.
  PutRect(emf, x, y, x + width - 1, y + height - 1);
  for (const int value : {x, y, xSource, ySource, sourceWidth, sourceHeight})
    Put32(emf, static_cast<std::uint32_t>(value));
  Put32(emf, kInfoStart);
  Put32(emf, infoSize);
  Put32(emf, kInfoStart + infoSize);
  Put32(emf, bitsSize);
  Put32(emf, 0);
  Put32(emf, rop);
  Put32(emf, static_cast<std::uint32_t>(width));
  Put32(emf, static_cast<std::uint32_t>(height));
  emf.insert(emf.end(), packed.begin(), packed.end());
  EmfRecord(EMR_STRETCHDIBITS, emf);

  std::vector<BYTE> wmf;
  // The raster operation stays in front as a whole 32-bit value; after the colour use, the
  // remaining parameters follow in reverse.
  Put32(wmf, rop);
  Put16(wmf, 0);
  for (const int value : {sourceHeight, sourceWidth, ySource, xSource, height, width, y, x})
    Put16(wmf, static_cast<std::uint16_t>(Short(value)));
  wmf.insert(wmf.end(), packed.begin(), packed.end());
  WmfRecord(META_STRETCHDIB, wmf);
}

void MetaRecords::SaveDC()
{
  // Records without parameters still carry their header: 8 bytes in EMF, 3 words in WMF.
  EmfRecord(EMR_SAVEDC, {});
  WmfRecord(META_SAVEDC, {});
}

void MetaRecords::RestoreDC(int saved)
{
  Emf(EMR_RESTOREDC, std::initializer_list<std::int32_t>{saved});
  Wmf(META_RESTOREDC, std::initializer_list<std::int16_t>{Short(saved)});
}

void MetaRecords::IntersectClipRect(int left, int top, int right, int bottom)
{
  Emf(EMR_INTERSECTCLIPRECT, std::initializer_list<std::int32_t>{left, top, right, bottom});
  Wmf(META_INTERSECTCLIPRECT,
      std::initializer_list<std::int16_t>{Short(bottom), Short(right), Short(top), Short(left)});
}

// Builds the complete EMF file in memory: header, description, recorded data, end record. Sizes
// are worked out first because the header states them before the data follows. With no description
// and no records the total is 108 + 20 = 128 bytes and the record count is 2.
std::vector<BYTE> MetaRecords::Enhanced(const RECT& bounds, const RECT& frame, std::u16string_view description,
                                        SIZE devicePixels, SIZE deviceMillimetres) const
{
  constexpr std::uint32_t kHeaderSize = 108;
  // The header record includes the description, padded to four bytes: 5 units take 10 bytes,
  // stored as 12, which makes the header record 120 bytes long.
  const auto descriptionBytes = static_cast<std::uint32_t>((description.size() * 2 + 3) & ~std::size_t{3});
  const std::uint32_t headerRecord = kHeaderSize + descriptionBytes;
  constexpr std::uint32_t kEndRecord = 20;
  const auto total = static_cast<std::uint32_t>(headerRecord + m_emf.bytes.size() + kEndRecord);
  std::vector<BYTE> out;
  Put32(out, EMR_HEADER);
  Put32(out, headerRecord);
  PutRect(out, bounds.left, bounds.top, bounds.right, bounds.bottom);
  PutRect(out, frame.left, frame.top, frame.right, frame.bottom);
  Put32(out, kEmfSignature);
  Put32(out, 0x10000);
  Put32(out, total);
  // The header and the end record are counted too, but do not pass through EmfRecord.
  Put32(out, m_emf.records + 2);
  // Handle 0 is the metafile itself.
  Put16(out, static_cast<std::uint32_t>(m_emfObjects.most + 1));
  Put16(out, 0);
  // The length is in UTF-16 units, not bytes, and leaves out the padding.
  Put32(out, static_cast<std::uint32_t>(description.size()));
  Put32(out, description.empty() ? 0 : kHeaderSize);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(devicePixels.cx));
  Put32(out, static_cast<std::uint32_t>(devicePixels.cy));
  Put32(out, static_cast<std::uint32_t>(deviceMillimetres.cx));
  Put32(out, static_cast<std::uint32_t>(deviceMillimetres.cy));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  // The device size once more, in micrometres.
  Put32(out, static_cast<std::uint32_t>(deviceMillimetres.cx * 1000));
  Put32(out, static_cast<std::uint32_t>(deviceMillimetres.cy * 1000));
  for (const char16_t unit : description)
    Put16(out, unit);
  PadTo(out, 4);
  out.insert(out.end(), m_emf.bytes.begin(), m_emf.bytes.end());
  // The end record: no palette, its offset, and its own size once more.
  Put32(out, EMR_EOF);
  Put32(out, kEndRecord);
  Put32(out, 0);
  Put32(out, 16);
  Put32(out, kEndRecord);
  return out;
}

// Builds the complete WMF file in memory. Its sizes are in 16-bit words, and halving the byte
// count is exact because WmfRecord pads each record to an even length. With nothing recorded the
// total is 9 + 3 = 12 words.
std::vector<BYTE> MetaRecords::Windows() const
{
  constexpr std::uint32_t kHeaderWords = 9;
  constexpr std::uint32_t kEndWords = 3;
  const auto total = static_cast<std::uint32_t>(kHeaderWords + m_wmf.bytes.size() / 2 + kEndWords);
  std::vector<BYTE> out;
  Put16(out, 1);  // in memory
  Put16(out, kHeaderWords);
  Put16(out, 0x0300);
  Put32(out, total);
  // WMF handles count from 0 with none reserved, so unlike in Enhanced nothing is added.
  Put16(out, static_cast<std::uint32_t>(m_wmfObjects.most));
  // The end record does not pass through WmfRecord, so its 3 words set the minimum when nothing
  // has been recorded.
  Put32(out, std::max(m_wmf.largest, kEndWords));
  Put16(out, 0);
  out.insert(out.end(), m_wmf.bytes.begin(), m_wmf.bytes.end());
  Put32(out, kEndWords);
  Put16(out, META_EOF);
  return out;
}
