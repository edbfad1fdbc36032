#pragma once
// The drawing context through which drawings are painted on screen, on paper and in exports. Its
// logical coordinates are a drawing's integer world coordinates (y up): it keeps the drawing's
// scale and zoom, sets the world-to-device mapping on the device, and converts between world and
// device from its own copy of that mapping. Raw colours that callers set reach the device in their
// display form: palette-relative normally, greyed out for inactive layers and for monochrome
// output.
//
// The context works over one or two devices: the output device it draws on and the attribute
// device it asks (normally the same). It takes a device over and gives it back as it found it.

#include "afx/WinRecords.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBrush.h"
#include "gdi/objects/CFont.h"
#include "gdi/objects/CPen.h"
#include "gdi/objects/GdiRecords.h"
#include "geometry/SQuad.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/dc/GradientTransition.h"
#include "geometry/figures/figure/kFigure.h"
#include "geometry/kDgmScale.h"
#include "geometry/kRect.h"
#include "shapes/dc/CGdiCache.h"
#include "shapes/dc/CGdiCacheBrush.h"
#include "shapes/dc/kPenRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ICasebookDocument;
class IDrawing;
class IDrawingWindow;
class IFeedbackSurface;
class IWorkbook;
class PdfEngine;
class kAttachColl;
struct kParentResources;
struct StyleApplication;

class SDC : public FigureDrawContext {
public:
  // Grey modes.
  static constexpr int kGrayNone = 0;
  static constexpr int kGrayInactive = 1;    // inactive layers
  static constexpr int kGrayMonochrome = 2;  // on two-colour devices only
  static constexpr int kGrayAlways = 3;
  // Exec_FitWidth modes.
  static constexpr int kFitTop = 1;
  static constexpr int kFitBottom = 2;
  static constexpr int kFitCentre = 3;
  // The flag of colours relative to the device's palette, as the device receives them.
  static constexpr COLORREF kPaletteRelative = 0x02000000;
  static constexpr COLORREF kNoColor = 0xFFFFFFFF;
  // Reading-order flag of text output when the layout is right to left.
  static constexpr std::int32_t kRtlReading = 0x100;

  // The mapping as the device holds it.
  struct Mapping {
    int mode = 0;
    SIZE windowExt{0, 0};
    SIZE viewportExt{0, 0};
    SPoint windowOrg;
    SPoint viewportOrg;
    friend bool operator==(const Mapping&, const Mapping&) = default;
  };

  // A context without a device, for a window that attaches its device later.
  SDC();
  // Takes `dc` over for one paint, print or export with the drawing's scale; `output` marks
  // printing or export rather than a window. Building changes nothing in the device.
  SDC(CDC* dc, const kDgmScale& scale, bool output);
  ~SDC() override;
  SDC(const SDC&) = delete;
  SDC& operator=(const SDC&) = delete;

  // --- Devices ---------------------------------------------------------------------------------

  // Makes `dc` both devices and records its state, saving it (SaveDC) to give it back.
  void Exec_AttachDC(CDC* dc);
  // Gives the device back, empties the pen and font caches and forgets the device.
  CDC* Exec_DetachDC();
  // Puts back the objects, colours, modes and (when saved) the saved state of the device.
  void Exec_RestoreDC();
  // Takes over the other context's mapping, colours and flags, window, zoom, text scales and document
  // context; not its grey mode, pen, brush, font or gradient.
  void Exec_CopySettings(const SDC& other);
  CDC* Qry_OutputDC() const { return m_output; }
  CDC* Qry_AttribDC() const { return m_attrib; }
  // Whether the device prints (a PDF or PostScript document).
  bool Qry_Printing() const { return m_printing; }
  // The drag feedback surface of the window this context paints; null when it paints no window.
  // The window sets it and keeps it alive while the context is in use.
  void SetFeedbackSurface(IFeedbackSurface* surface) { m_feedback = surface; }
  IFeedbackSurface* Qry_FeedbackSurface() const { return m_feedback; }
  // The window this context paints, set by the window with the editor flag; null when it paints none.
  void SetWindow(IDrawingWindow* window) { m_window = window; }
  IDrawingWindow* Qry_Window() const { return m_window; }

  // --- Colours ---------------------------------------------------------------------------------

  // Stores the raw background colour and gives both devices its display form; returns the
  // previous raw colour.
  COLORREF SetBkColor(COLORREF color);
  // Stores the raw text colour only (text output sets the device's); returns the previous one.
  COLORREF SetTextColor(COLORREF color);
  // The raw text background colour, kNoColor for transparent text; returns the previous one.
  COLORREF SetTextBkColor(COLORREF color);
  COLORREF Qry_BkColor() const { return m_bkColor; }
  COLORREF Qry_TextColor() const { return m_textColor; }
  COLORREF Qry_TextBkColor() const { return m_textBkColor; }
  COLORREF Qry_ForeColor() const { return m_foreColor; }
  void SetForeColor(COLORREF color) { m_foreColor = color; }
  COLORREF Qry_PenColor() const override { return m_penColor; }
  COLORREF Qry_BrushColor() const { return m_brushColor; }

  // The colour the device receives for a raw colour.
  COLORREF Qry_DisplayColor(COLORREF color) const;
  // The device text colour of the current text colour, kept readable on its background.
  COLORREF Qry_TextDisplayColor() const;
  // The two-grey rendering of grey modes 2 and 3.
  COLORREF Qry_MonoColor(COLORREF color) const;
  // Switches the grey mode and gives the device the new display forms of the background,
  // foreground, pen and brush colours; the current mode changes nothing.
  void SetGrayMode(int mode);
  int Qry_GrayMode() const { return m_grayMode; }

  // Selects a pen or a brush of the raw record in its display colour, from the caches; false (and
  // the selection unchanged) when it cannot be made.
  bool SelectPenRecord(const LOGPEN& raw);
  bool SelectBrushRecord(const LOGBRUSH& raw);
  const CPen* Qry_CurrentPen() const { return m_currentPen; }
  const CBrush* Qry_CurrentBrush() const { return m_currentBrush; }

  // --- Mapping ---------------------------------------------------------------------------------

  // Reads the mapping back from the attribute device and recomputes units per pixel and zoom.
  void Exec_UpdateMapping();
  // Conversions from the mapping copy alone: nearest integer, an exact half toward zero; 0 when the
  // dividing extent is 0.
  int Qry_WorldToDeviceX(int x) const;
  int Qry_WorldToDeviceY(int y) const;
  int Qry_DeviceToWorldX(int x) const;
  int Qry_DeviceToWorldY(int y) const;
  // In place; a rectangle converts its four edges independently.
  void WorldToDevice(SPoint& p) const;
  void WorldToDevice(SRect& r) const;
  void DeviceToWorld(SPoint& p) const;
  void DeviceToWorld(SRect& r) const;

  // Maps so that the world centre lies at the device rectangle's centre at the current zoom.
  // Pixel drawings map one world unit to one pixel from the device origin; centimetre drawings use
  // MM_HIMETRIC; a scale without units leaves the mapping alone.
  void Exec_SetMappingAt(const RECT& device, const SPoint& centre);
  // Sets the zoom (1.0 for one above 1,000,000), then Exec_SetMappingAt.
  void Exec_SetMappingAtZoom(const RECT& device, double zoom, const SPoint& centre);
  // Zooms and centres so the world rectangle fills the device rectangle inside the margin, at most
  // four pixels per world unit (two with the editor flag). When a fit would divide by zero, the
  // divisor message is shown and the previous mapping stays.
  void Exec_FitWidth(int mode, const SRect& world, const RECT& device);
  // Follows a window's new size, keeping the viewport origin's relative place.
  void Exec_ResizeView(int sizeKind, int cx, int cy);
  // Scrolls the window's contents and moves the mapping with them.
  void Exec_ScrollView(IDrawingWindow& window, int dx, int dy);
  // Switches the device to plain pixels until Exec_RestoreMapping; the conversions keep describing
  // the saved mapping meanwhile.
  void Exec_ResetToText();
  void Exec_RestoreMapping();
  // The output device's mapping.
  Mapping Qry_Mapping() const;
  // Sets the mapping on the output device and reads it back.
  void Exec_SetMapping(const Mapping& mapping);
  const Mapping& Qry_MappingCache() const { return m_mapping; }

  void SetScale(const kDgmScale& scale, double zoom);
  const kDgmScale& Qry_Scale() const override { return m_scale; }
  void SetZoom(double zoom) { m_zoom = zoom; }
  void SetTextScale(double factor);
  void SetTextScaleFromZoom();
  double Qry_TextScaleX() const { return m_textScaleX; }
  double Qry_TextScaleY() const { return m_textScaleY; }
  // The tracing step of curves: the arc pixel gap in world units.
  double Qry_ArcPixelGap() const;

  // --- Document context ------------------------------------------------------------------------

  // A null document clears the context; otherwise the document's attachments, the drawing and the
  // workbook (the document's own when null).
  void SetDocContext(ICasebookDocument* document, std::uint32_t drawingId, IWorkbook* workbook);
  // False when the document, its workbook or its attachments are missing. A document converted
  // from a diagram workbook switches the grey-out off for this context.
  bool Qry_DocContext(ICasebookDocument*& document, kAttachColl*& attachments, IWorkbook*& workbook,
                      std::uint32_t& drawingId);
  // The form context of the painted drawing: document, workbook and drawing; null unless document
  // and workbook are set and the workbook holds the drawing.
  std::shared_ptr<kParentResources> Qry_ParentResources() const;
  // The painted drawing while a form entry window paints; null otherwise.
  IDrawing* Qry_FormDrawing() const;

  // --- Flags and plain values ------------------------------------------------------------------

  bool Qry_OutputFlag() const { return m_outputFlag; }
  void SetOutputFlag(bool on) { m_outputFlag = on; }
  bool Qry_EditorFlag() const { return m_editorFlag; }
  void SetEditorFlag(bool on) { m_editorFlag = on; }
  bool Qry_FormEntryFlag() const { return m_formEntryFlag; }
  void SetFormEntryFlag(bool on) { m_formEntryFlag = on; }
  // Page-target output: pages composed for output (and print preview) are drawn onto their target.
  bool Qry_PageTargetFlag() const { return m_pageTargetFlag; }
  void SetPageTargetFlag(bool on) { m_pageTargetFlag = on; }
  // Set while shapes are drawn into the feedback image of a drag rather than into the drawing.
  bool Qry_DragImageFlag() const { return m_dragImageFlag; }
  void SetDragImageFlag(bool on) { m_dragImageFlag = on; }
  bool Qry_MetafileFlag() const { return m_metafileFlag; }
  void SetMetafileFlag(bool on) { m_metafileFlag = on; }
  bool Qry_GrayInactiveLayers() const { return m_grayInactiveLayers; }
  void SetGrayInactiveLayers(bool on) { m_grayInactiveLayers = on; }
  std::int32_t Qry_ReadingOrder() const { return m_readingOrder; }
  // Values painting callers keep here for the shapes (index 0 to 2); the context only carries them.
  std::int32_t Qry_OptionWord(int index) const { return m_optionWords[index]; }
  void SetOptionWord(int index, std::int32_t value) { m_optionWords[index] = value; }
  const void* Qry_OutputRecord() const { return m_outputRecord; }
  void SetOutputRecord(const void* record) { m_outputRecord = record; }
  // Marker sizes in device pixels rather than twips: set by the drawing windows, clear for prints,
  // exports and form viewports, whose markers keep their size on the page.
  bool Qry_DeviceSizeMode() const { return m_deviceSizeMode; }
  void SetDeviceSizeMode(bool on) { m_deviceSizeMode = on; }
  // The factor markers and their lines zoom by: the text zoom the painting caller gives the texts
  // (SetTextScale), so that a marker keeps its size beside the texts on a fitted print, a form
  // viewport or a window zoomed like the print.
  double Qry_TextZoom() const { return m_textScaleX; }
  // The factors a size in twips is divided by to stay that size on the device in device-size mode:
  // the zoom the mapping set, then the text zoom that selecting a font multiplies back in. The
  // first changes whenever the mapping zooms, which is when device-sized markers change size in
  // logical units.
  double Qry_FirstTwipsFactor() const { return m_zoom; }
  double Qry_SecondTwipsFactor() const { return m_textScaleX; }
  // Set while a drawing paints into a form viewport too small to show detail.
  bool Qry_ReducedDetail() const { return m_reducedDetail; }
  void SetReducedDetail(bool on) { m_reducedDetail = on; }
  // The engine of a PDF output, which takes pictures and links besides the drawing calls; null for
  // every other target. The output's caller owns it and keeps it alive while the context paints.
  PdfEngine* Qry_PdfEngine() const { return m_pdfEngine; }
  void SetPdfEngine(PdfEngine* engine) { m_pdfEngine = engine; }
  // Receives pictures as files rather than drawing calls: the picture's place (x, y, width, height in
  // the attribute device's logical units, points under MM_HIMETRIC) and the path of a JPEG file that
  // exists only during the call. Empty for every target that takes drawing calls.
  using PictureSink = std::function<void(int x, int y, int width, int height, const std::string& path)>;
  const PictureSink& Qry_PictureSink() const { return m_pictureSink; }
  void SetPictureSink(PictureSink sink) { m_pictureSink = std::move(sink); }
  // Export rendering: pictures are drawn from their full pixel size rather than the device size.
  bool Qry_FullResolution() const { return m_fullResolution; }
  void SetFullResolution(bool on) { m_fullResolution = on; }
  // The context was made over another output device, whose pixel size pictures are built for.
  bool Qry_OutputDeviceFlag() const { return m_outputDeviceFlag; }
  void SetOutputDeviceFlag(bool on) { m_outputDeviceFlag = on; }
  // Pictures cached by an earlier paint at the same zoom may be drawn as they are.
  bool Qry_ReuseFlag() const { return m_reuseFlag; }
  void SetReuseFlag(bool on) { m_reuseFlag = on; }
  // The window's scroll-bar sizes in device pixels (the height of a horizontal bar's arrow, the width
  // of a vertical bar), handed over by the window that paints; 0 while none does.
  int Qry_HScrollArrowHeight() const { return m_hScrollArrowHeight; }
  int Qry_VScrollBarWidth() const { return m_vScrollBarWidth; }
  void SetScrollBarSizes(int hScrollArrowHeight, int vScrollBarWidth)
  {
    m_hScrollArrowHeight = hScrollArrowHeight;
    m_vScrollBarWidth = vScrollBarWidth;
  }
  // The attribute device's vertical pixels per inch; 96 without a device.
  int Qry_PixelsPerInchY() const;
  int Qry_FontHeight() const { return m_fontHeight; }
  int Qry_LineHeight() const { return m_lineHeight; }
  BYTE Qry_HorzAlign() const { return m_horzAlign; }
  BYTE Qry_VertAlign() const { return m_vertAlign; }
  void SetHorzAlign(BYTE align) { m_horzAlign = align; }
  void SetVertAlign(BYTE align) { m_vertAlign = align; }

  // --- DrawContext ------------------------------------------------------------------------------

  double Qry_WorldUnitsPerPixel() const override { return m_unitsPerPixel; }
  std::uint16_t Qry_LinePattern() const override { return m_penPattern; }
  POINT WorldToDevice(const SPoint& p) const override;
  SPoint DeviceToWorld(const POINT& p) const override;
  RECT WorldToDevice(const SRect& r) const override;
  SRect DeviceToWorld(const RECT& r) const override;
  void Exec_FitRect(const RECT& device, const SRect& world, int marginPixels) override;
  double Qry_Zoom() const override { return m_zoom; }

  void MoveTo(const SPoint& p) override;
  void LineTo(const SPoint& p) override;
  void Rectangle(const SRect& r) override;
  void RoundRect(const SRect& r, int cornerDiameter) override;
  void EllipseInRect(const SRect& r) override;
  void Circle(const cfCirc& circle) override;
  void Ellipse(const cfEllip& ellipse) override;
  void Arc(const olArc& arc) override;
  void PolyArc(const std::vector<std::unique_ptr<olArc>>& arcs) override;
  void Polyline(const SPoint* points, std::size_t count) override;
  void Polygon(const SPoint* points, std::size_t count) override;
  void Polyline(const POINT* devicePoints, std::size_t count) override;
  void Polygon(const POINT* devicePoints, std::size_t count) override;
  void SavePen() override;
  void RestorePen() override;

  // --- FigureDrawContext -------------------------------------------------------------------------

  void SelectPen(COLORREF colour, int width, bool inPixels, bool flatEnds) override;
  // The current pen record's width; 0 while no pen is selected or a square-ended pen made for one
  // call is.
  int Qry_LineWidth() const override;
  void DeviceRectangle(const RECT& r) override;
  void DeviceEllipse(const RECT& r) override;
  void DeviceLine(const POINT& from, const POINT& to) override;
  // One device pixel of the colour.
  void DevicePixel(const POINT& point, COLORREF colour);
  bool BeginPath() override;
  bool EndPath() override;
  CRgn PathToRegion() override;
  // Saves the output device's state (SaveDC) and selects the region as its clipping; 0 without an
  // output device, and RestoreClip(0) does nothing.
  int Exec_ClipToRegion(const CRgn& region) override;
  void Exec_RestoreClip(int token) override;
  int SaveState() override;
  void RestoreState(int token) override;
  void ApplyStyle(const DrawStyle& style) override;

  // --- Pens and brushes --------------------------------------------------------------------------

  using PenRecord = kPenRecord;

  // The current pen; a context without one first selects a solid thinnest pen of the pen colour.
  void Qry_Pen(PenRecord& record);
  // A raw colour of kNoColor selects the stock null pen; a pen that cannot be made leaves the
  // current one selected (the pattern, profile, dash and gap are taken all the same).
  void SelectPen(const PenRecord& record);
  // The current brush (style 3 and the pattern number for pattern brushes, the raw colour); a
  // context without one first selects a solid brush of the brush colour.
  void Qry_Brush(LOGBRUSH& record);
  // Style 3 takes the hatch field as a pattern number. The current brush again, or a brush that
  // cannot be made, changes nothing, not even the raw colour.
  void SelectBrush(const LOGBRUSH& record);
  // The brush of the record's display colour from the brush cache, not selected.
  CBrush* Qry_DisplayBrush(const LOGBRUSH& record);
  // The device's background mode and raster operation; setters reach both devices.
  int Qry_BkMode() const;
  void SetBkMode(int mode);
  int Qry_Rop2() const;
  void SetRop2(int rop);
  // Stores the raw foreground colour (the colour of a pattern brush's set bits) and gives the
  // devices its display form as their text colour.
  void SetForegroundColor(COLORREF color);

  // --- Fonts ---------------------------------------------------------------------------------------

  // The current font record; a context without a font first selects the default one: 200 twips,
  // DEFAULT_CHARSET and the configured face of the shapes.
  void Qry_CurrentLogFont(LOGFONT& font);
  // Heights of 0 or below are twips (scaled by the text scale on scaled drawings), positive ones
  // logical units. Sets the font height and the line height; the record is kept as given.
  void SelectFont(const LOGFONT& font);
  // A character set of 0 becomes DEFAULT_CHARSET in the caller's record first.
  BOOL CreateFontIndirect(CFont* font, LOGFONT* record);

  // --- Text ----------------------------------------------------------------------------------------

  // Break modes of Exec_WrapText: at blanks cutting over-wide words, at blanks balancing a block
  // too high for the box; any other value breaks only at line breaks.
  static constexpr int kWrapCutWords = 1;
  static constexpr int kWrapBalance = 2;

  // Logical units, measured on the attribute device; (1, 1) when it cannot measure.
  SIZE Qry_TextExtent(std::string_view text) const;
  // The text at the world point in the text colours and alignments of the context; vertical
  // alignment 1 centres the text cell on y. 0 when the device has no text metrics for centring.
  BOOL TextOut(int x, int y, std::string_view text);
  // Breaks the text into lines for the box and returns the block's size (widest line, line height
  // per line).
  SIZE Exec_WrapText(std::string_view text, std::vector<std::string>& lines, const SRect& box, int mode);
  // Splits the text where the box's capacity ends: `fitting` ends where the last line that still
  // fits begins, `rest` holds the remainder. An empty text changes neither; `lines` (when given)
  // receives the fitting lines.
  void Exec_SplitToFit(std::string_view text, const SRect& box, std::string& fitting, std::string& rest,
                       std::vector<std::string>* lines);
  // Draws the lines into the box turned by the angle (radians) about its centre, with the text
  // background behind a turned block; returns the quadrilateral the lines cover.
  SQuad DrawTextBox(const std::vector<std::string>& lines, const SRect& box, double angle);
  // The quadrilateral DrawTextBox would cover, grown by `marginPixels`, without drawing.
  SQuad Qry_TextBox(const std::vector<std::string>& lines, const SRect& box, double angle, int marginPixels);
  // The font escapement of text drawn at the angle (radians, normalised first): tenths of a degree,
  // clockwise as the device counts them; mirrored output turns it back.
  static int Qry_TextEscapement(double angle, bool mirrored);
  // Appends the text cut into pieces no wider than the width (whole characters, at least one).
  void Exec_BreakWord(std::string_view text, int width, std::vector<std::string>& lines);

  // --- World drawing with results -------------------------------------------------------------------

  // Both devices. Patterned strokes leave the position at the end of the last drawn dash.
  void MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL RoundRect(int left, int top, int right, int bottom, int corner);
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Pie(const SRect& r, const SPoint& start, const SPoint& end);
  BOOL Exec_Polyline(const SPoint* points, std::size_t count);
  BOOL Exec_Polygon(const SPoint* points, std::size_t count);
  // Whether the device draws the arc by itself: a curve, outside a metafile, with no custom pattern,
  // a chord of at least ten pixels, a radius within the globals' coordinate limit, no patterned pen
  // wider than a pixel, and a bend of at least four pixels.
  bool Qry_DeviceDrawsArc(const olArc& arc) const;
  // A straight arc as a line; a curve by the device (its bounding square and the radial points in
  // the order of travel) when it may, else traced in ten-pixel steps as a polyline.
  BOOL Exec_Arc(const olArc& arc);
  // 0 without arcs; each arc by Exec_Arc, the results and-ed, while the device draws every curved
  // one; else every arc traced into one polyline (0 when it has fewer than two points).
  BOOL Exec_PolyArc(const std::vector<std::unique_ptr<olArc>>& arcs);
  // Always 1: no device refuses the drawing operations of this context.
  int Qry_Supports(int, int, int) const { return 1; }

  // --- Gradients -----------------------------------------------------------------------------------

  // A mesh of two triangles per band between neighbouring stops across the placement (grown by
  // three pixels in height); false for fewer than two stops.
  BOOL Exec_BuildLinearGradient(const kRect& placement, const std::vector<GradientTransition>& stops);
  // A fan of triangles from the centre point (x along the middle line, y in half heights to its
  // left) to the inscribed ellipse, one per angle step (8 to 120 degrees, at least three).
  BOOL Exec_BuildCentreGradient(const kRect& placement, double x, double y, COLORREF centre, COLORREF ring,
                                double step);
  void Exec_ClearGradient();
  void Exec_TakeGradient(const kRect& rect, const std::vector<TRIVERTEX>& vertices,
                         const std::vector<GRADIENT_TRIANGLE>& triangles);
  void Qry_Gradient(kRect& rect, std::vector<TRIVERTEX>& vertices, std::vector<GRADIENT_TRIANGLE>& triangles) const;
  bool Qry_HasGradient() const { return !m_gradientVertices.empty() && !m_gradientTriangles.empty(); }
  // False for an empty mesh.
  BOOL Exec_PaintGradient();

  // --- Frames, blits and bitmaps ---------------------------------------------------------------------

  void Exec_DrawButtonFrame(const SRect& r);
  void Exec_DrawBitmapFrame(const SRect& r);
  void Exec_DrawRaisedFrame(const SRect& r);
  void InvertRect(const SRect& r);
  // A null brush fills with nothing.
  void FillRect(const SRect& r, const CBrush* brush);
  // Packed DIBs (header, colour table, rows), checked by CheckDib before use: the scan lines drawn, 0
  // for bytes that are no DIB.
  int Exec_PutDIB(int x, int y, std::span<const std::uint8_t> packed);
  int Exec_StretchDIB(const SRect& r, std::span<const std::uint8_t> packed);
  // Exclusive-or blit of the source picture's device rectangle of `r` (or of `*deviceRect` when it
  // is not empty; an empty one receives it), so that a second call with the same rectangle takes
  // the picture away again.
  void Exec_BlitFrom(SDC& source, const SRect& r, RECT* deviceRect);
  void Exec_CopyRectFrom(SDC& source, const SRect& r);
  // Black handles filled green, the context as it was afterwards.
  void Exec_DrawHandles(const HandleList& handles);

private:
  // What the device had when the context took it over.
  struct EntryState {
    CFont font;
    CPen pen;
    CBrush brush;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
    int rop2 = 0;
  };

  // The initial values of every member that does not depend on a device.
  void ResetValues();
  void RecordEntry(const CDC& attrib);
  // Calls `apply` on the output device and, when it differs, on the attribute device.
  template <class Apply>
  void ForEachDC(Apply apply);
  // The mapping that fits width and height (or width alone) of the world rectangle, or nullopt
  // after the divisor message; the mapping and zoom in force are left to the caller.
  bool MapToWorldSize(const RECT& device, const SRect& world, const SPoint& centre, bool widthOnly, double& zoom);
  // The device rectangle inset by the margin, at least 10 pixels wide and high.
  static RECT InsetDevice(const RECT& device, int margin);
  void RestoreMappingFrom(const Mapping& mapping, double zoom);
  // Draws in device pixels on the output device, the mapping put back afterwards.
  void DrawInPixels(const std::function<void(CDC&)>& draw);

  CDC* m_output = nullptr;
  CDC* m_attrib = nullptr;
  bool m_printing = false;
  IFeedbackSurface* m_feedback = nullptr;

  kDgmScale m_scale;
  ICasebookDocument* m_document = nullptr;
  kAttachColl* m_attachments = nullptr;
  IWorkbook* m_workbook = nullptr;
  std::uint32_t m_drawingId = 0;
  double m_zoom = 1.0;
  double m_textScaleX = 1.0;
  double m_textScaleY = 1.0;
  int m_fontHeight = 0;
  int m_lineHeight = 0;
  std::int32_t m_readingOrder = 0;

  std::optional<EntryState> m_entry;
  CPenCache m_penCache;
  CFontCache m_fontCache;
  CGdiCacheBrush m_brushCache;

  bool m_metafileFlag = false;
  const void* m_outputRecord = nullptr;
  std::int32_t m_optionWords[3] = {0, 0, 0};
  bool m_outputFlag = false;
  bool m_pageTargetFlag = false;
  bool m_editorFlag = false;
  IDrawingWindow* m_window = nullptr;
  bool m_formEntryFlag = false;
  bool m_dragImageFlag = false;
  double m_unitsPerPixel = 1.0;
  bool m_deviceSizeMode = false;
  bool m_reducedDetail = false;
  PdfEngine* m_pdfEngine = nullptr;
  PictureSink m_pictureSink;
  bool m_fullResolution = false;
  bool m_outputDeviceFlag = false;
  bool m_reuseFlag = false;
  int m_hScrollArrowHeight = 0;
  int m_vScrollBarWidth = 0;
  std::uint16_t m_penPattern = 0;
  Mapping m_mapping;

  CPen* m_currentPen = nullptr;
  LOGPEN m_penRecord;  // raw colour
  CBrush* m_currentBrush = nullptr;
  LOGBRUSH m_brushRecord;  // raw colour
  std::int32_t m_brushPattern = 0;
  std::optional<CPen> m_savedPen;
  int m_grayMode = kGrayNone;
  COLORREF m_penColor = 0;
  COLORREF m_brushColor = 0xFFFFFF;
  COLORREF m_textColor = 0;
  COLORREF m_textBkColor = kNoColor;
  COLORREF m_bkColor = 0xFFFFFF;
  COLORREF m_foreColor = 0;
  BYTE m_horzAlign = 1;
  BYTE m_vertAlign = 0;
  bool m_grayInactiveLayers = true;
  int m_savedOutput = 0;
  int m_savedAttrib = 0;

  // Strokes the pattern of the current pen along the points itself; `closed` walks the closing edge.
  BOOL DrawPatterned(const SPoint* points, std::size_t count, bool closed);
  // The whole point list as one device polyline or polygon with a temporary pen made from the
  // current pen record, then the current pen again.
  void DrawWithTemporaryPen(const std::vector<POINT>& points, UINT style, COLORREF displayColour, bool polygon);
  bool PatternedByContext(bool lineTo) const;
  // A device line on both devices; the output device's result.
  BOOL DeviceLineTo(int x, int y);
  // The drawn pieces of a pattern walk: pairs 0-1, 2-3 ..., with `skipEmpty` leaving out pairs of
  // equal points.
  void DrawPieces(const std::vector<SPoint>& points, bool skipEmpty);

  // The font for the record with its height in logical units, selected when it can be made.
  void SelectFontOfHeight(const LOGFONT& record, int height);
  // The line height; a context that never selected a font through SelectFont first derives it from
  // the current font, so that layout never divides by 0.
  int Qry_LayoutLineHeight();
  // The line height rule of SelectFont for the current font height.
  void SetLineHeightFromFont();
  // Mode 1 and 2 breaking of every paragraph at blanks.
  void WrapParagraphs(const std::string& text, std::vector<std::string>& lines, int width, int mode);
  // Mode 2's second pass over one paragraph: lines of at least the block's width over the rows.
  void BalanceLines(const std::string& text, std::vector<std::string>& lines, const SRect& box);
  SIZE BlockSize(const std::vector<std::string>& lines);
  // What text output changes on the devices, to be put back.
  struct DeviceTextColours {
    COLORREF text = 0;
    COLORREF background = 0;
    int mode = 0;
  };
  // The device text colour and background for text output: transparent, or opaque in the text
  // background colour; each set only when it differs. Returns what the device had.
  DeviceTextColours SetDeviceTextColours(bool transparent);
  // Left alignment, then the colours and mode as they were.
  void PutBackDeviceTextColours(const DeviceTextColours& before);
  // Lays the lines out for DrawTextBox (drawing) and Qry_TextBox (measuring).
  SQuad LayOutTextBox(const std::vector<std::string>& lines, const SRect& box, double angle, bool draw, int growth);

  std::uint16_t m_penProfile = 0;
  std::uint16_t m_penDash = 0;
  std::uint16_t m_penGap = 0;
  kRect m_gradientRect;
  std::vector<TRIVERTEX> m_gradientVertices;
  std::vector<GRADIENT_TRIANGLE> m_gradientTriangles;
  // Guards of ApplyStyle, with the styles they were made for, by SaveState token.
  std::vector<std::pair<int, std::shared_ptr<StyleApplication>>> m_styleGuards;
  int m_nextStateToken = 0;
  LOGFONT m_fontRecord;
  CFont* m_currentFont = nullptr;
};

template <class Apply>
void SDC::ForEachDC(Apply apply)
{
  if (m_output)
    apply(*m_output);
  if (m_attrib && m_attrib != m_output)
    apply(*m_attrib);
}
