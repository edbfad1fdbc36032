#pragma once
// The device context: one drawing interface whatever the target, chosen at creation: a memory bitmap,
// a window's Cairo context, a PDF or PostScript document, or a recording (a metafile that replays onto
// any other device). Coordinates are logical units mapped to device pixels by the map mode; the
// context rounds them to whole device pixels as drawing code expects, and draws without
// antialiasing unless asked, so pictures are the same pixel for pixel on every bitmap.
//
// Objects (pens, brushes, fonts, bitmaps) are values: SelectObject keeps a copy and returns the
// previously selected one, which the caller selects back to restore it.

#include "afx/WinRecords.h"
#include "gdi/dc/CairoFwd.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/dc/MapMode.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/CBrush.h"
#include "gdi/objects/CFont.h"
#include "gdi/objects/CPen.h"
#include "gdi/objects/CRgn.h"
#include "gdi/objects/GdiRecords.h"
#include "gdi/text/TextMeasurer.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Dib;
class Metafile;

enum class DeviceKind { None, Bitmap, Window, Pdf, PostScript, Recording };

// The border of a printed page that the printer cannot print on, in inches.
struct DeviceMargins {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

class CDC {
public:
  CDC();
  ~CDC();
  CDC(CDC&& other) noexcept;
  CDC& operator=(CDC&& other) noexcept;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Draws into `bitmap`'s pixels (shared with the caller's bitmap).
  static CDC ForBitmap(const CBitmap& bitmap, int dpi = 96);
  // Draws through a window's Cairo context, which the caller keeps and which must outlive the device
  // context; its state is restored when the device context ends.
  static CDC ForWindow(cairo_t* cr, int width, int height, int dpi = 96);
  // A document written to `path`, with pages of the given size and the given device resolution.
  // Pages are ended with EndPage and the document with EndDoc (or the destructor).
  static CDC ForDocument(DeviceKind kind, const std::string& path, double pageWidthInches, double pageHeightInches,
                         int dpi = 600);
  // The same on a printer's paper with an unprintable border: device coordinates start at the printable
  // area's corner, PHYSICALOFFSETX/Y answer the border's left and top and HORZRES/VERTRES the area.
  static CDC ForDocument(DeviceKind kind, const std::string& path, double pageWidthInches, double pageHeightInches,
                         int dpi, const DeviceMargins& margins);
  // A PDF document whose bytes go to `write` (false stops the document in error) instead of a file the
  // surface opens itself, so that the caller decides how the target is opened and locked.
  using DocumentWriter = std::function<bool(const unsigned char* data, unsigned length)>;
  static CDC ForPdfStream(DocumentWriter write, double pageWidthInches, double pageHeightInches, int dpi = 600);
  // A recording of `width` x `height` device pixels at `dpi`; CloseRecording hands out the metafile.
  static CDC ForRecording(int width, int height, int dpi = 96);

  bool IsValid() const;
  DeviceKind Kind() const;
  int GetDeviceCaps(int index) const;

  // Documents: ends the current page; the next drawing starts a new one. EndDoc finishes the file and
  // reports whether it was written.
  bool EndPage();
  // Documents: the size of the page being started, which takes effect when nothing is drawn on it yet
  // (at the start or right after EndPage); the printable border stays. False for any other context.
  bool SetNextPageSize(double widthInches, double heightInches);
  bool EndDoc();
  // Discards the document: its file is removed and the device context is finished. False for a context
  // that is no unfinished document.
  bool AbortDoc();
  // The title a PDF document's file carries; false for any other context.
  bool SetDocumentTitle(const std::string& title);
  // The recorded picture; the device context is finished afterwards.
  Metafile CloseRecording();

  // The saved state's level (1, 2, ...), or 0 on failure.
  int SaveDC();
  // A positive level restores that saved state and drops the later ones; a negative one counts back
  // from the latest (-1 = the latest). False when no such state exists.
  bool RestoreDC(int savedDC);

  // Mapping
  int SetMapMode(int mode);
  int GetMapMode() const;
  POINT SetWindowOrg(int x, int y);
  POINT SetViewportOrg(int x, int y);
  POINT OffsetWindowOrg(int dx, int dy);
  POINT OffsetViewportOrg(int dx, int dy);
  POINT GetWindowOrg() const;
  POINT GetViewportOrg() const;
  SIZE SetWindowExt(int cx, int cy);
  SIZE SetViewportExt(int cx, int cy);
  SIZE ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
  SIZE ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
  SIZE GetWindowExt() const;
  SIZE GetViewportExt() const;
  void LPtoDP(POINT* points, int count = 1) const;
  void LPtoDP(RECT& rect) const;
  void DPtoLP(POINT* points, int count = 1) const;
  void DPtoLP(RECT& rect) const;
  const MapMode& Mapping() const;

  // Colours and modes; each setter returns the previous value.
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const;
  int SetROP2(int mode);
  int GetROP2() const;
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const;
  int SetArcDirection(int direction);
  int GetArcDirection() const;
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const;
  POINT SetBrushOrg(int x, int y);
  POINT GetCurrentPosition() const;
  // Smooth edges; off by default.
  void SetAntialias(bool on);

  // Objects
  CPen SelectObject(const CPen& pen);
  CBrush SelectObject(const CBrush& brush);
  CFont SelectObject(const CFont& font);
  // A bitmap device context only: draws into `bitmap` from now on and returns the previous one.
  CBitmap SelectObject(const CBitmap& bitmap);
  // Stock pens, brushes and fonts; false for an unknown index.
  bool SelectStockObject(int index);
  static CPen StockPen(int index);
  static CBrush StockBrush(int index);
  static CFont StockFont(int index);
  const CPen& GetCurrentPen() const;
  const CBrush& GetCurrentBrush() const;
  const CFont& GetCurrentFont() const;
  const CBitmap& GetCurrentBitmap() const;

  // Lines and figures. The current position is kept in logical units.
  POINT MoveTo(int x, int y);
  bool LineTo(int x, int y);
  bool Polyline(std::span<const POINT> points);
  bool PolylineTo(std::span<const POINT> points);
  bool PolyPolyline(std::span<const POINT> points, std::span<const DWORD> counts);
  bool Polygon(std::span<const POINT> points);
  bool PolyPolygon(std::span<const POINT> points, std::span<const int> counts);
  bool PolyBezier(std::span<const POINT> points);
  bool PolyBezierTo(std::span<const POINT> points);
  bool Rectangle(int left, int top, int right, int bottom);
  bool Rectangle(const RECT& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
  bool RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  bool Ellipse(int left, int top, int right, int bottom);
  bool Ellipse(const RECT& rect) { return Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
  // The arc of the ellipse in the box, from the ray through (xStart, yStart) to the ray through
  // (xEnd, yEnd), in the arc direction; equal rays give the whole ellipse.
  bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  bool ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  bool Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  bool Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
  void FillRect(const RECT& rect, const CBrush& brush);
  void FrameRect(const RECT& rect, const CBrush& brush);
  void InvertRect(const RECT& rect);
  void FillSolidRect(const RECT& rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  // False when a mesh entry names a vertex that is not there or the mode is unknown.
  bool GradientFill(std::span<const TRIVERTEX> vertices, std::span<const GRADIENT_TRIANGLE> triangles);
  bool GradientFill(std::span<const TRIVERTEX> vertices, std::span<const GRADIENT_RECT> rects, ULONG mode);

  // Text (UTF-8)
  bool TextOut(int x, int y, std::string_view text);
  // `dx`, when given, holds the advance of each character in logical units.
  bool ExtTextOut(int x, int y, UINT options, const RECT* rect, std::string_view text, std::span<const int> dx = {});
  // Returns the height of the text drawn (or measured, with DT_CALCRECT, which also sets the rect).
  int DrawText(std::string_view text, RECT& rect, UINT format);
  SIZE GetTextExtent(std::string_view text) const;
  bool GetTextExtentPoint32(std::string_view text, SIZE& size) const;
  // `fit` receives how many leading characters fit in maxExtent; `dx` the extent of each prefix.
  bool GetTextExtentExPoint(std::string_view text, int maxExtent, int* fit, std::vector<int>* dx, SIZE* size) const;
  bool GetTextMetrics(TEXTMETRIC& metrics) const;
  std::string GetTextFace() const;
  // The selected font as realised on this device (device pixels).
  FontSpec GetRealisedFont() const;
  // Replaces the text measurer (Pango by default); null restores the default.
  void SetTextMeasurer(std::shared_ptr<TextMeasurer> measurer);

  // Paths
  bool BeginPath();
  bool EndPath();
  bool AbortPath();
  bool CloseFigure();
  bool FillPath();
  bool StrokePath();
  bool StrokeAndFillPath();
  // Combines the path's area (by the polygon fill mode) with the clip region.
  bool SelectClipPath(int mode);
  CRgn PathToRegion();

  // Clipping: regions are in device coordinates, rectangles in logical ones. Each returns the new
  // clip's complexity (NULLREGION, SIMPLEREGION, COMPLEXREGION) or RGN_ERROR.
  int SelectClipRgn(const CRgn* region, int mode = RGN_COPY);
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(const RECT& rect) { return IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom); }
  int ExcludeClipRect(int left, int top, int right, int bottom);
  int OffsetClipRgn(int dx, int dy);
  int GetClipBox(RECT& box) const;
  bool PtVisible(int x, int y) const;

  // Pixels and bitmaps. Bitwise raster operations are exact on bitmap devices; on windows and
  // documents they use the nearest compositing operator.
  COLORREF GetPixel(int x, int y) const;
  // The colour the device shows for `color`: itself on colour devices, black or white on a one-bit
  // bitmap. A palette-relative flag (0x02000000) is dropped first.
  COLORREF GetNearestColor(COLORREF color) const;
  COLORREF SetPixel(int x, int y, COLORREF color);
  bool PatBlt(int x, int y, int width, int height, DWORD rop);
  bool BitBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource, DWORD rop);
  bool StretchBlt(int x, int y, int width, int height, const CDC* source, int xSource, int ySource, int sourceWidth,
                  int sourceHeight, DWORD rop);
  // The source rectangle is in DIB pixels with y counted from the bottom row for a bottom-up DIB.
  // Returns the number of scan lines drawn, 0 on failure.
  int StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth, int sourceHeight,
                    const Dib& dib, DWORD rop);
  // Draws scan lines startScan .. startScan + lines - 1 of the DIB (counted from its bottom row)
  // unscaled; returns the number drawn.
  int SetDIBitsToDevice(int x, int y, int width, int height, int xSource, int ySource, int startScan, int lines,
                        const Dib& dib);
  // The pixels of a bitmap device's bitmap at `bitCount` bits.
  Dib GetDIBits(int bitCount, bool topDown = false) const;
  // Replays a metafile stretched onto the logical rectangle.
  bool PlayMetafile(const Metafile& metafile, const RECT& rect);

  // Bounds accumulation (device coordinates): DCB_ENABLE starts collecting the area every drawing
  // call touches; GetBoundsRect returns it in logical units and DCB_RESET clears it.
  UINT SetBoundsRect(const RECT* rect, UINT flags);
  UINT GetBoundsRect(RECT& rect, UINT flags);
  // The collected bounds in device pixels (empty when nothing was drawn).
  RECT DeviceBounds() const;

  cairo_t* CairoContext() const;

  struct Impl;

private:
  explicit CDC(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
