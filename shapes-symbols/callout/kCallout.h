#pragma once
// The note shape: a text box joined by a leader line to the spot it comments on, with an optional
// arrowhead at that spot. The leader runs from the commented spot (its start, where the arrowhead
// sits) to the centre of the text box (its end). The box is sized to the text on the context that
// paints it, may be turned about its centre by the text angle, and is drawn in one of three box
// styles. Every change of geometry, text or style marks the layout stale; the next paint, handle
// drawing or bounds request lays the box out again.

#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/lnTerm.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kCallout : public kShape {
  DECLARE_SERIAL(kCallout)

public:
  // The sub-version byte written in front of the box style; sub-version 1 records have no arrowhead.
  static constexpr BYTE kSubVersion = 2;
  // Box styles: a framed box, the text underlined (the box's bottom edge drawn), a box without
  // outline. Any other stored value shows neither leader nor box.
  static constexpr WORD kFramedBox = 0;
  static constexpr WORD kUnderlinedText = 1;
  static constexpr WORD kBorderlessBox = 3;
  // What an empty text is measured as, and what a new text loses when it begins with it.
  static constexpr char kNewNote[] = "(new note)";
  // The old arrow property of sub-version 1 records: "1" meant an arrow at the commented spot.
  static constexpr WORD kOldArrowProperty = 501;
  static constexpr UINT kMenu = 2517;
  static constexpr UINT kPropertyDialog = 1163;
  static constexpr UINT kTypeName = 5388;
  static constexpr UINT kHint = 5096;
  // The cursors of the grip at the commented spot and of the rotation grip.
  static constexpr int kStartCursor = 32515;
  static constexpr int kRotateCursor = 4476;

  // A leader from (0, 0) to (0, 0), no arrowhead, angle 0, an empty box, box style 0, stale, the
  // default style.
  kCallout();
  // The leader copied, a 10 by 10 box at (0, 0), otherwise as the default.
  explicit kCallout(const olLn& leader);
  // Leader, arrowhead values, angle, box and box style; style, flags and properties through
  // Exec_CopyFrom; stale, with no text scale remembered.
  kCallout(const kCallout& other);
  kCallout& operator=(const kCallout&) = delete;
  ~kCallout() override;

  // The kShape part, SerializeGeometry, the sub-version byte (read only when the stored schema is 2
  // or more, or from a clipboard or snapshot block), the box style, the arrowhead (sub-version 2 on).
  // A sub-version 1 record converts its old arrow property 501.
  void Serialize(CArchive& ar) override;
  // The geometry alone (the undo snapshots of position changes).
  void SerializeContents(CArchive& ar) override;
  // The leader's own record, then the text angle.
  virtual void SerializeGeometry(CArchive& ar);

  // White background, opaque background mode, copy-pen raster operation, solid white fill.
  void SetDefaultStyle();

  // --- Layout ---
  // Replaces the box by the text box for the context and clears the stale flag.
  void Exec_Layout(SDC& dc);
  // The box for the context: the text (or "(new note)") measured in the callout's style, plus a
  // margin and the line width, centred on the leader's end, turned by the text angle.
  cfRect Qry_TextBox(SDC& dc) const;
  // ceil(half the box width + 15 pixels) right of the box centre, turned by the text angle; the box
  // is laid out first when stale.
  SPoint Qry_RotationHandlePoint(SDC& dc);

  // --- State ---
  const olLn& Qry_Leader() const { return m_leader; }
  const cfRect& Qry_Box() const { return m_box; }
  lnTerm& Qry_Arrow() { return m_arrow; }
  const lnTerm& Qry_Arrow() const { return m_arrow; }
  double Qry_TextAngle() const { return m_textAngle; }
  void SetTextAngle(double angle);
  WORD Qry_BoxStyle() const { return m_boxStyle; }
  void SetBoxStyle(WORD style);
  bool Qry_IsStale() const { return m_stale; }
  // The line width: the style's profile, 0 while the style draws no line.
  std::int32_t Qry_LineWidth() const;
  // Leader ends; each marks the layout stale.
  void SetLeaderStart(const SPoint& point);
  void SetLeaderEnd(const SPoint& point);

  // --- Editing ---
  // SETTEXT and STYLENEXT compared exactly, LINEWIDTH, AR_STN and AR_WIDTH in any case, each one
  // undoable kCmdMorphShape; every other keyword goes to the base. Then stale.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // Properties (33350) opens the line and interior pages; the rest goes to the base.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // A double click edits the text in place; the right button's release offers menu 2517 unless
  // Shift and Control are both held.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  // One mouse event of the leader's creation; the feedback shows on the window's feedback surface.
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  int Qry_CreateResult() const override { return m_createResult; }
  // A grip under the point: the square one moves the commented spot, the round one turns the text;
  // a point inside the box drags the box along its leader end.
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // Mode 3 inside the box, else mode 1 (the whole callout).
  ksDragTracker* Exec_BeginDrag(event_mouse& event) override;
  void Exec_DragMove(event_mouse& event, kShape* shape) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;

  // --- kShape ---
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  // About the leader's start: the box swings around the commented spot; the text angle stays.
  void Exec_Rotate(double radians) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Exec_FlipHorzAbout(std::int32_t x) override;
  void Exec_FlipVertAbout(std::int32_t y) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  UINT Qry_ContextMenuId() const override;
  // The arrowhead size: the attribute panel reads it as the arrow width of the selection.
  DWORD Qry_LinkedShapeId() const override;
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  UINT Qry_HintText(std::string& text) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  SPoint Qry_Center() const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;
  int Qry_MoveCursor() const override;

private:
  // The drawing whose hit tolerance sizes a new arrowhead; null without one.
  static std::int32_t Qry_HitToleranceOf(ICmdMachine& machine);
  // The bounds of leader and box (when it has a size) grown by half the line width + 1.
  SRect Qry_BoundsWith(const cfRect& box) const;
  // The arrowhead built at the leader's start for the current width.
  void Exec_RebuildArrow();
  // The leader painted with its start trimmed behind the arrowhead, and the box in the box style.
  void Draw_LeaderAndBox(SDC& dc, double setback);
  // The leader and the box outline, for selection and drag feedback.
  void Draw_Outlines(SDC& dc) const;
  void Draw_CreationFeedback(kDrawWndContext* context);
  // The attribute keywords that change the callout, each as one undoable command.
  void Exec_Keyword(event_shapeAttrib& event, ICmdMachine& machine);
  void Exec_SetText(event_shapeAttrib& event, ICmdMachine& machine);

  olLn m_leader;
  lnTerm m_arrow;
  double m_textAngle = 0.0;
  cfRect m_box;
  double m_textScale = 0.0;
  bool m_stale = true;
  WORD m_boxStyle = kFramedBox;
  int m_createResult = 2;
};
