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
#include "gdi/CBrush.h"
#include "gdi/CDC.h"
#include "gdi/CFont.h"
#include "gdi/CPen.h"
#include "gdi/GdiRecords.h"
#include "geometry/figures/FigureDrawContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/CGdiCache.h"
#include "shapes/CGdiCacheBrush.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ICasebookDocument;
class IDrawing;
class IDrawingWindow;
class IWorkbook;
class kAttachColl;
struct kParentResources;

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
  // Takes over the other context's mapping, colours and flags, zoom, text scales and document
  // context; not its grey mode, pen, brush, font or gradient.
  void Exec_CopySettings(const SDC& other);
  CDC* Qry_OutputDC() const { return m_output; }
  CDC* Qry_AttribDC() const { return m_attrib; }
  // Whether the device prints (a PDF or PostScript document).
  bool Qry_Printing() const { return m_printing; }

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
  COLORREF Qry_PenColor() const { return m_penColor; }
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
  const kDgmScale& Qry_Scale() const { return m_scale; }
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
  bool Qry_MetafileFlag() const { return m_metafileFlag; }
  void SetMetafileFlag(bool on) { m_metafileFlag = on; }
  bool Qry_GrayInactiveLayers() const { return m_grayInactiveLayers; }
  std::int32_t Qry_ReadingOrder() const { return m_readingOrder; }
  // Values painting callers keep here for the shapes (index 0 to 2); the context only carries them.
  std::int32_t Qry_OptionWord(int index) const { return m_optionWords[index]; }
  void SetOptionWord(int index, std::int32_t value) { m_optionWords[index] = value; }
  const void* Qry_OutputRecord() const { return m_outputRecord; }
  void SetOutputRecord(const void* record) { m_outputRecord = record; }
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
  void Polyline(const SPoint* points, std::size_t count) override;
  void Polygon(const SPoint* points, std::size_t count) override;
  void Polyline(const POINT* devicePoints, std::size_t count) override;
  void Polygon(const POINT* devicePoints, std::size_t count) override;
  void SavePen() override;
  void RestorePen() override;

  // --- FigureDrawContext -------------------------------------------------------------------------

  void SelectPen(COLORREF colour, int width, bool inPixels, bool flatEnds) override;
  void DeviceRectangle(const RECT& r) override;
  void DeviceEllipse(const RECT& r) override;
  void DeviceLine(const POINT& from, const POINT& to) override;
  bool BeginPath() override;
  bool EndPath() override;
  CRgn PathToRegion() override;
  int SaveState() override;
  void RestoreState(int token) override;
  void ApplyStyle(const DrawStyle& style) override;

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
  bool m_editorFlag = false;
  bool m_formEntryFlag = false;
  double m_unitsPerPixel = 1.0;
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
};

template <class Apply>
void SDC::ForEachDC(Apply apply)
{
  if (m_output)
    apply(*m_output);
  if (m_attrib && m_attrib != m_output)
    apply(*m_attrib);
}
