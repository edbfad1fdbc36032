#pragma once
// The inside of a device context: the Cairo target, the drawing state with its saved copies, the
// path being built and the caches that keep repeated drawing cheap. Shared by the CDC*.cpp files only.

#include "gdi/dc/CDC.h"
#include "gdi/metafiles/MetaRecords.h"
#include "gdi/raster/Rasterize.h"

#include <array>
#include <cairo.h>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <pango/pangocairo.h>
#include <tuple>

struct DCState {
  MapMode map;
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int polyFillMode = ALTERNATE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT brushOrg{};
  POINT position{};  // logical
  CPen pen;
  CBrush brush;
  CFont font;
  CRgn clip;  // device pixels; not created while nothing clips
};

struct PathOp {
  enum Kind { Move, Line, Curve, Close } kind;
  DPoint points[3];
};

// Builds a figure's outline as a Cairo path in device pixels. `forStroke` asks for the outline a pen
// follows (through pixel centres, already shifted by half a pixel by the caller); otherwise the
// edge of the filled area.
using FigureBuilder = std::function<void(cairo_t* cr, bool forStroke)>;

// What the metafile records have selected and set so far, so that only changes are recorded.
struct RecordedState {
  int mapMode = 0;
  POINT windowOrg{};
  SIZE windowExt{};
  POINT viewportOrg{};
  SIZE viewportExt{};
  LOGPEN pen;
  LOGBRUSH brush;
  LOGFONT font;
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  int bkMode = 0;
  int polyFillMode = 0;
  int rop2 = 0;
  UINT textAlign = 0;
};

struct CDC::Impl {
  DeviceKind kind = DeviceKind::None;
  cairo_surface_t* surface = nullptr;  // owned reference
  cairo_t* cr = nullptr;
  bool borrowedContext = false;  // a window's context: restored, not destroyed
  CBitmap bitmap;                // the bitmap device's bitmap
  int width = 0;
  int height = 0;
  int dpiX = 96;
  int dpiY = 96;
  // A document's unprintable border in device pixels, and its file.
  int borderLeft = 0;
  int borderTop = 0;
  int borderRight = 0;
  int borderBottom = 0;
  std::string documentPath;
  CDC::DocumentWriter documentWriter;  // a streamed document's bytes; the surface holds its address
  bool finished = false;
  bool antialias = false;

  DCState state;
  std::vector<DCState> saved;

  bool pathOpen = false;
  bool pathReady = false;
  std::vector<PathOp> path;
  bool figureOpen = false;
  DPoint figureStart;
  DPoint pathCurrent;

  mutable std::shared_ptr<TextMeasurer> measurer;
  PangoLayout* layout = nullptr;
  std::optional<FontSpec> layoutFont;
  mutable std::optional<std::tuple<LOGFONT, double, double, FontSpec>> realised;
  mutable std::optional<FontMetrics> realisedMetrics;  // of the realised font; reset with it
  std::optional<std::array<double, 4>> layoutMatrix;   // the transform's linear part the layout follows

  bool boundsEnabled = false;
  RECT bounds{};
  bool boundsEmpty = true;

  cairo_surface_t* scratch = nullptr;   // ARGB32, for bitwise drawing modes on bitmaps
  std::array<double, 4> scratchArea{};  // device extents drawn on the scratch surface
  std::map<std::tuple<int, COLORREF, COLORREF, bool>, cairo_pattern_t*> hatchPatterns;
  std::map<std::tuple<cairo_surface_t*, COLORREF, COLORREF>, cairo_pattern_t*> brushPatterns;

  // A recording's metafile records, with the state they have recorded (none before the first
  // drawing call) and its copies at each SaveDC.
  std::shared_ptr<MetaRecords> records;
  std::optional<RecordedState> recorded;
  std::vector<std::optional<RecordedState>> recordedSaved;

  Impl() = default;
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Device setup shared by the factories; takes over one reference to `target`.
  void Attach(DeviceKind kind, cairo_surface_t* target, cairo_t* context, int width, int height, int dpi);
  // Puts the context back to its base state with the current clip and drawing options.
  void ResetContext();
  void Finish();
  // The metafile records with the current mapping, objects, colours and modes recorded first; null when
  // the device records none or a path is open. Drawing calls record themselves through it.
  MetaRecords* Record();

  bool PixelExact() const { return kind == DeviceKind::Bitmap && bitmap.IsValid(); }
  COLORREF DeviceColor(COLORREF color) const;
  POINT ToDeviceInt(POINT p) const { return state.map.LPtoDP(p); }
  // The device rectangle of a logical one, normalised, right and bottom excluded.
  RECT ToDeviceRect(int left, int top, int right, int bottom) const;
  // The cosmetic-pen width in device pixels of a geometric width in logical units.
  double DeviceWidth(int logicalWidth) const;

  void ApplyClip(cairo_t* target) const;
  void ClipChanged();
  int ClipComplexity() const;
  // The clip as a region in device pixels (the whole device when not clipped).
  CRgn ClipRegion() const;
  // Whether a device pixel is on the device and inside the clip.
  bool Visible(POINT device) const;
  // Clips to `region`, which must be a created region.
  void SetClip(CRgn region);

  void SetSourceColor(cairo_t* target, COLORREF color) const;
  // Sets the brush as source; false for a hollow brush.
  bool SetBrushSource(cairo_t* target, const CBrush& brush);
  // Sets the pen as source and line style; false for a null pen.
  bool SetPenSource(cairo_t* target, bool gapsInBackground);
  bool PenIsThin() const;
  // The selected pen's dash rhythm in device pixels, dash first; empty for a solid line.
  std::vector<double> PenRhythm() const;
  // Strokes a figure's outline with the thin pen pixel by pixel (see CosmeticLine.h) under the
  // drawing mode.
  void StrokeCosmetic(const FigureBuilder& build);
  // Lights the device pixels in `color` under the drawing mode, inside the device and the clip.
  void PlotPixels(std::vector<POINT>& pixels, COLORREF color);

  // Draws a figure with the selected brush (fill) and pen (stroke) under the drawing mode, or adds
  // it to the open path.
  void Paint(const FigureBuilder& build, bool fill, bool stroke);
  void AddToPath(const FigureBuilder& build);
  void AddBounds(double x0, double y0, double x1, double y1);

  // Sets `target` to draw with the nearest Cairo operator for the drawing mode; returns the colour
  // to draw with in place of `color`.
  COLORREF ApplyRop2Operator(cairo_t* target, COLORREF color) const;
  cairo_t* BeginScratch();
  void EndScratch(cairo_t* scratchContext, int rop2);

  void ReplayPath(cairo_t* target) const;
  std::vector<DPolygon> FlattenedPath() const;

  FontSpec Realise() const;
  // The realised font's metrics, measured once per realised font.
  const FontMetrics& RealisedMetrics() const;
  TextMeasurer& Measurer() const;
  // The advance of `text` in the selected font, in logical units as GetTextExtent reports it.
  int LogicalTextWidth(std::string_view text) const;
  // Draws text at a device point with the given alignment; `advances` (device pixels per character)
  // place each character when given. Returns the advance width in device pixels when given advances,
  // when `wantWidth`, or when drawing needs it (centred or right-aligned text, an opaque cell, bounds,
  // an open path); 0 otherwise.
  double ShowText(DPoint at, std::string_view text, UINT align, std::span<const double> advances,
                  bool wantWidth = false);
  double ScaleX() const;
  double ScaleY() const;
};

cairo_surface_t* NewImageSurface(int width, int height, cairo_format_t format);

// The nearest integer, halves away from zero: how values the device context computes in floating
// point (font metrics, text advances, arc end points, page sizes) become whole units, as a font
// driver rounds its metrics. Mapping logical coordinates to device pixels is a different step and
// rounds halves up, as GDI's coordinate transform does (MapMode).
inline int RoundNearest(double v)
{
  return static_cast<int>(std::lround(v));
}
