#pragma once
// The line shape: every open line of a diagram (a straight line, arc, poly-arc or offset arc) with an
// optional arrow terminator at either end and an optional text that runs along it, either free text
// or the line's measured length (a dimension line). Its geometry is an owned figure in a wrapper, so
// every geometric answer comes from the figure; the line adds its width, the terminators and the
// text around it. The measuring tape, parking stalls, structure dimension line, shadow line and
// linear symbol derive from it; every change of geometry, load or style that can move a terminator
// ends in Exec_Recalc, which those shapes extend.

#include "geometry/figures/outline/olWrap.h"
#include "shapes-symbols/lines/lnTerm.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class kDrawing;
class olArc;
class outlineFigure;

class kLnWrap : public kShape {
  DECLARE_SERIAL(kLnWrap)

public:
  // The member schema of the archive form; the class schema written with the class record is 1.
  static constexpr BYTE kSchema = 5;
  // The line shape's own flag word is flag set 4.
  static constexpr int kFlagSet = 4;
  // Flag set 1: a terminator at the start, at the end.
  static constexpr DWORD kStartTerminator = 0x20000;
  static constexpr DWORD kEndTerminator = 0x40000;
  // Flag set 4: a dimension line, a highlighter stroke.
  static constexpr DWORD kDimensionLine = 0x08;
  static constexpr DWORD kHighlighter = 0x10;
  // Context menus: the line's, and the poly-line's while it shows no terminator.
  static constexpr UINT kMenu = 2539;
  static constexpr UINT kPolyLineMenu = 2611;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr UINT kDimensionLineHint = 5074;
  static constexpr UINT kHighlighterHint = 5077;
  // Where the text sits: 0 start, 1 middle, 2 end above the line; 3 end, 4 middle, 5 start below it.
  static constexpr BYTE kTextAtMiddle = 1;

  // A straight line from (0, 0) to (0, 0).
  kLnWrap();
  // An arc from start to end, curved through the centre when the flag is set (else straight).
  kLnWrap(const SPoint& start, const SPoint& end, bool curved, const SPoint& centre);
  // An arc from start to end through the third point.
  kLnWrap(const SPoint& start, const SPoint& end, const SPoint& through);
  // Takes the figure over; null gives the default straight line.
  explicit kLnWrap(std::unique_ptr<outlineFigure> figure);
  // A clone of the figure.
  explicit kLnWrap(const outlineFigure& figure);
  // A clone of the other's figure, its text options and terminator values, its kShape part; then the
  // terminators are built with the copy's own end flags.
  kLnWrap(const kLnWrap& other);
  // The kShape part, a clone of the other's figure (the own one stays when cloning gives nothing),
  // the text options and terminator values; then Exec_Recalc.
  kLnWrap& operator=(const kLnWrap& other);
  ~kLnWrap() override;

  // Member schema 5, Flags as a presence byte and word (read from schema 3 on), the kShape part, the
  // figure as its own object record (any open figure, read with the owning read), TextPosition and
  // DimensionFlag (schema 2 on), then the terminator: schema 4 a has-terminator byte and size, schema
  // 5 the lnTerm record. Loading ends in Exec_Recalc.
  void Serialize(CArchive& ar) override;
  // The figure record alone; loading ends in Exec_Recalc.
  void SerializeContents(CArchive& ar) override;
  // After "ShapeCore": "LinearCore" ("Version" 5, "Flags", "DimensionFlag", "TextPosition",
  // "Geometry" with the figure's element, "Terminator").
  void XmlWrite(XmlCursor& xml, bool storing) override;
  // The line's element with the style's stroke and fill; the terminators and the line's texts are
  // left out.
  void SvgWrite(IDrawing* drawing, XmlCursor& xml, bool flag) override;

  // --- The figure ---
  const olWrap& Qry_Figure() const { return m_figure; }
  // The open figure inside the wrapper.
  const outlineFigure* Qry_Line() const { return m_figure.Qry_Inner(); }
  // Replaces the figure (the layer's poly-line drawing hands poly-arcs in); null changes nothing.
  // Ends in Exec_Recalc.
  void SetFigure(std::unique_ptr<outlineFigure> figure);
  SPoint Qry_FigurePoint() const { return m_figure.Qry_Start(); }
  SPoint Qry_End() const { return m_figure.Qry_End(); }
  SPoint Qry_MidPoint() const { return m_figure.Qry_MidPoint(); }
  double Qry_Length() const { return m_figure.Qry_Length(); }
  // Move one end of the figure, then Exec_Recalc.
  void SetStart(const SPoint& point);
  void SetEnd(const SPoint& point);

  // --- Text, terminators and flags ---
  BYTE Qry_DimensionFlag() const { return m_dimensionFlag; }
  void SetDimensionFlag(BYTE flag) { m_dimensionFlag = flag; }
  BYTE Qry_TextPosition() const { return m_textPosition; }
  void SetTextPosition(BYTE position) { m_textPosition = position; }
  DWORD Qry_LineFlags() const { return m_flags; }
  lnTerm& Qry_Terminator() { return m_terminator; }
  const lnTerm& Qry_Terminator() const { return m_terminator; }
  bool Qry_TerminatorAtStart() const { return Qry_Flag(1, kStartTerminator) != 0; }
  bool Qry_TerminatorAtEnd() const { return Qry_Flag(1, kEndTerminator) != 0; }
  // The line width used throughout: the profile, 0 while the line is switched off; and half of it.
  std::int32_t Qry_LineWidth() const;
  std::int32_t Qry_HalfWidth() const { return Qry_LineWidth() / 2; }
  // Where the text goes on the context and at which angle; false without a text component or with
  // an empty text.
  bool Qry_TextRect(SDC& dc, SRect& rect, double& angle) const;

  // --- Operations the line shapes add ---
  // Rebuilds what derives from the geometry: here the terminators at the flagged ends.
  virtual void Exec_Recalc();
  virtual void Qry_Segments(std::vector<std::unique_ptr<olArc>>& segments, bool reversed) const;

  // --- Editing: creation, handle drags, the right button, menu commands and keywords ---
  // One mouse event of the creation through the chain's draw tracker, with the figure shown on the
  // window's feedback surface; true (tracker removed, Exec_Recalc) when the figure is complete.
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  // Starts a drag tracker of the figure's handle kind at a cached handle under the point.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // The alignment lines and the figure constrain the point, then the base's step runs.
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  // Handle kind 1 moves the whole line; any other moves the figure's handle, mirrored on a
  // poly-arc while the shape's symmetric-drag flag is set.
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  // The figure drops its drag cache, the base records the drag, then Exec_Recalc.
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;
  // The context-menu request: with Shift and Control on a handle the point is edited, else the
  // menu is offered with the segment items of the handle under the point. Other kinds go to the
  // base.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  // Profiles, segment split and merge, close, mirror, properties and duplicate; other commands go
  // to the base.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // Text, text position, dimensions, measurements, line width and arrows; other keywords go to the
  // base.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  // Makes this new line a dimension line of the drawing's layer: the drawing's and the layer's
  // styles, a text in the layer's text style, arrows at both ends of the pick tolerance's size.
  void Exec_MakeDimensionLine(kDrawing& drawing, DWORD layerId);

  // --- kShape ---
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  // Moves the figure, the laid-out text and the built terminators; nothing is laid out again.
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  // kPolyLineMenu for a poly-arc that shows no terminator, else kMenu.
  UINT Qry_ContextMenuId() const override;
  std::string Qry_Measurements(const std::string& request) const override;
  // The terminator size: the attribute panel reads it as the arrow width of the selection.
  DWORD Qry_LinkedShapeId() const override;
  std::string Qry_FigureKind() const override;
  // Nothing for a highlighter stroke; else the figure's readout while the line is drawn, with the
  // handle being dragged, or the plain one.
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  UINT Qry_HintText(std::string& text) const override;
  // The figure's bounds grown by half the width + 1, united with the terminators' bounds.
  SRect Qry_Bounds() const override;
  // The figure's drawing bounds grown by half the width + 1, the text (its cached box unless
  // `flag` asks for a fresh layout) and the terminators.
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  // The cached text box, then the terminators, then the figure with at least half the width + 1.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;
  int Qry_MoveCursor() const override;
  kLnWrap* Qry_AsLnWrap() override;
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
  int Qry_FlagSet(DWORD*& word) override;

protected:
  // The text's box on the context: its extent, with the margins of a boxed text (a positive margin)
  // both taken from the height.
  static SIZE Qry_TextBoxSize(SDC& dc, const ksText& text, const std::string& shown);
  // A w by h box centred on the point.
  static SRect CentredBox(const SPoint& centre, std::int64_t w, std::int64_t h);
  // Never upside down: a direction in the left half-turn reads the other way round.
  static double UprightAngle(double direction);
  // Unites the rectangle, turned by the angle about its centre when that is not 0, into the bounds.
  static void UniteTurnedRect(SRect& bounds, const SRect& rect, double angle);

  // What the creation's rubber band shows, drawn and drawn again to take it away: the figure in the
  // feedback style. It is called before and after each step of the figure, so what it shows must
  // follow the figure alone.
  virtual void Draw_CreationFigure(SDC& feedback);

private:
  // The terminators of the record's kind at the ends the shape flags choose, for the current figure.
  void Exec_BuildTerminators();
  // The text shown: the length formatted by the scale for a dimension line, else the text's own.
  std::string Qry_ShownText(const kDgmScale& scale) const;
  // Sets the text to the formatted length when the line is a dimension line.
  void Exec_SetDimensionText(const kDgmScale& scale);
  // Qry_TextRect for the shown text, measured on the context.
  bool Qry_TextRectFor(SDC& dc, const ksText& text, const std::string& shown, SRect& rect, double& angle) const;
  // Draw_CreationFigure on the feedback surface of the event's window; drawn twice it disappears
  // again. Nothing without a window that has one.
  void Draw_CreationFeedback(kDrawWndContext* context);
  // The frame of the profile, split and merge commands: the snapshot, the figure `make` builds from
  // the start, midpoint and end replacing the current one (null keeps it), Exec_Recalc, both areas
  // invalidated and a kCmdMorphPosition of the title; nothing when the snapshot fails.
  void Exec_ReplaceFigure(ICmdMachine& machine, kDrawWndContext* context, UINT title,
                          const std::function<std::unique_ptr<outlineFigure>(const SPoint& start, const SPoint& middle,
                                                                             const SPoint& end)>& make);
  // The menu commands that build a new shape: the closed polygon and the parallel copy.
  void Exec_ClosePolyArc(ICmdMachine& machine);
  void Exec_DuplicateParallel(ICmdMachine& machine);
  void Exec_Mirror(ICmdMachine& machine, kDrawWndContext* context);
  // Shift+Control+right button: the user types the handle's point.
  void Exec_EditPointAt(event_mouse& event, ICmdMachine& machine);
  void Exec_ContextMenu(event_mouse& event);
  // The cached handle point under the point, the cache built for the event's window when missing.
  bool Qry_HandlePointAt(kDrawWndContext* context, const SPoint& point, SPoint& position);
  void Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine);

  olWrap m_figure;
  BYTE m_dimensionFlag = 0;
  BYTE m_textPosition = kTextAtMiddle;
  DWORD m_flags = 0;
  lnTerm m_terminator;
};
