#pragma once
// The calls of a recording device context as Windows metafile records, kept beside the Cairo recording:
// enhanced metafile (EMF) records in 32-bit logical coordinates and old-style metafile (WMF) records in
// 16-bit ones. The records follow the calls as made (mapping, modes, pens, brushes, fonts, lines,
// figures, text, stretched DIBs, clipping rectangles, saved states), so a metafile reader draws the
// picture at any size. Pens, brushes and fonts become objects created when selected and deleted when
// replaced. Text travels as UTF-16 in EMF and in the Windows-1252 code page in WMF.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "gdi/objects/GdiRecords.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Dib;

class MetaRecords {
public:
  MetaRecords();

  void SetMapMode(int mode);
  void SetWindowOrg(int x, int y);
  void SetWindowExt(int cx, int cy);
  void SetViewportOrg(int x, int y);
  void SetViewportExt(int cx, int cy);
  void SetTextColor(COLORREF color);
  void SetBkColor(COLORREF color);
  void SetBkMode(int mode);
  void SetPolyFillMode(int mode);
  void SetROP2(int mode);
  void SetTextAlign(UINT align);

  void SelectPen(const LOGPEN& pen);
  void SelectBrush(const LOGBRUSH& brush);
  void SelectFont(const LOGFONT& font);

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(std::span<const POINT> points);
  void Polygon(std::span<const POINT> points);
  void PolyPolygon(std::span<const POINT> points, std::span<const int> counts);
  void Rectangle(int left, int top, int right, int bottom);
  void RoundRect(int left, int top, int right, int bottom, int width, int height);
  void Ellipse(int left, int top, int right, int bottom);
  enum class ArcKind { Arc, Chord, Pie };
  void ArcFigure(ArcKind kind, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  // A rectangle (right and bottom excluded) filled with a colour, no outline; the pen and brush
  // selected before are selected again afterwards.
  void FillSolidRect(const RECT& rect, COLORREF color);
  // Text at a logical point with the given alignment; `dx` (logical advances, one per character) may be
  // empty.
  void ExtTextOut(int x, int y, UINT align, UINT options, const RECT* rect, std::string_view utf8,
                  std::span<const int> dx);
  void StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth, int sourceHeight,
                     const Dib& dib, DWORD rop);
  void SaveDC();
  void RestoreDC(int saved);
  void IntersectClipRect(int left, int top, int right, int bottom);

  // The enhanced metafile: header (bounds in device pixels, frame in 0.01 mm, the description's UTF-16
  // units, the reference device's size in pixels and millimetres), the records and the end record.
  std::vector<BYTE> Enhanced(const RECT& bounds, const RECT& frame, std::u16string_view description, SIZE devicePixels,
                             SIZE deviceMillimetres) const;
  // The old-style metafile: its memory header, the records and the end record.
  std::vector<BYTE> Windows() const;

private:
  struct Stream {
    std::vector<BYTE> bytes;
    std::uint32_t records = 0;
    std::uint32_t largest = 0;  // WMF: the largest record in 16-bit words
  };
  // Object slots of one format: the slot of the selected pen, brush and font, and the live slots.
  struct Objects {
    std::vector<bool> used;
    int pen = -1;
    int brush = -1;
    int font = -1;
    std::size_t most = 0;
    int Take();
  };
  enum class ObjectKind { Pen, Brush, Font };

  void Emf(DWORD type, std::span<const std::int32_t> values);
  void EmfRecord(DWORD type, const std::vector<BYTE>& payload);
  void Wmf(WORD function, std::span<const std::int16_t> words);
  void WmfRecord(WORD function, const std::vector<BYTE>& payload);
  // Creates the object in both formats, selects it and deletes the one it replaces.
  void Select(ObjectKind kind, const std::vector<BYTE>& emfPayload, WORD wmfFunction,
              const std::vector<BYTE>& wmfPayload);
  // A polyline or polygon record in both formats.
  void PointRecords(DWORD emfType, WORD wmfFunction, std::span<const POINT> points);

  Stream m_emf;
  Stream m_wmf;
  Objects m_emfObjects;
  Objects m_wmfObjects;
  UINT m_textAlign = 0;
  std::optional<LOGPEN> m_pen;
  std::optional<LOGBRUSH> m_brush;
};
