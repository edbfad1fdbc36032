#pragma once
// A row of parking stalls along a line shape's figure: the figure is the curb or aisle line, and
// dividers of the stall length leave it at the stall angle every stall width. Three styles: full
// dividers, full dividers of a parallel row (width and length exchanged), and T-marks only. The
// dividers derive from the figure and the four stall values and are rebuilt after every change; a
// round handle at the middle divider's far end turns them all.

#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/kLnWrap.h"

#include <cstdint>
#include <vector>

class kLnParking : public kLnWrap {
  DECLARE_SERIAL(kLnParking)

public:
  static constexpr BYTE kSchema = 1;
  // The styles, in the order "NEXTSTALLSTYLE" steps through them.
  enum StallStyle : std::int32_t {
    kFullDividers = 0,
    kParallel = 1,
    kTMarks = 2,
  };
  static constexpr UINT kMenu = 2536;
  static constexpr UINT kPropertyDialog = 1159;
  static constexpr UINT kTypeName = 5420;
  static constexpr UINT kHint = 5084;
  // The drag kind of the rotation handle.
  static constexpr int kRotateDrag = 14;

  // An empty row on the default line; the loader fills it.
  kLnParking();
  // A straight row from start to end (the centre makes no arc: a new row is straight), perpendicular
  // full stalls of the width and length.
  kLnParking(const SPoint& start, const SPoint& end, std::int32_t stallWidth, std::int32_t stallLength,
             const SPoint& centre);
  kLnParking(const kLnParking& other);
  kLnParking& operator=(const kLnParking& other);
  ~kLnParking() override;

  // Schema byte 1, the line's record, width (32-bit), length (32-bit), angle (double), style (byte);
  // the stalls are rebuilt after loading.
  void Serialize(CArchive& ar) override;
  // The whole record, as Serialize.
  void SerializeContents(CArchive& ar) override;

  std::int32_t Qry_StallStyle() const { return m_stallStyle; }
  std::int32_t Qry_StallWidth() const { return m_stallWidth; }
  std::int32_t Qry_StallLength() const { return m_stallLength; }
  double Qry_StallAngle() const { return m_stallAngle; }
  const std::vector<olLn>& Qry_StallLines() const { return m_stallLines; }
  void SetStallWidth(std::int32_t width);
  void SetStallLength(std::int32_t length);
  void SetStallAngle(double radians);
  // Width and length change places.
  void Exec_SwapWidthAndLength();
  // Where the divider at distance d along the figure ends when it is r long.
  SPoint Qry_StallPoint(double d, double r) const;
  // The far end of the middle divider: the rotation handle.
  SPoint Qry_RotationHandle() const;
  // The shown stall rotation in whole degrees; false when the angle is a whole turn.
  bool Qry_StallRotation(int& degrees) const;

  // --- Editing ---
  // "NEXTSTALLSTYLE", "STALLWIDTHCHANGE" and "STALLLENGTHCHANGE"; other keywords go to the line.
  void Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine) override;
  // "Properties..." opens the parking stall pages; other commands go to the shape base.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override;
  // The context-menu request offers the row's menu; other events go to the line.
  void Ntfy_event(event_mouse& event, ICmdMachine& machine) override;
  using kShape::Ntfy_event;
  bool Exec_CreateStep(event_mouse& event, ICmdMachine& machine) override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // The rotation handle turns the dividers; other kinds as the line; the stalls follow.
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  bool Exec_EndDrag(event_mouse& event, ICmdMachine& machine) override;

  // --- kLnWrap ---
  // The line's rebuild, then the stalls'.
  void Exec_Recalc() override;

  // --- kShape ---
  // A transform that mirrors the row turns the dividers by pi; width and length follow the matrix.
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  UINT Qry_ContextMenuId() const override { return kMenu; }
  void Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const override;
  UINT Qry_HintText(std::string& text) const override;
  // The figure's bounding rectangle reaching the far end of every divider.
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override { return kPropertyDialog; }
  UINT Qry_TypeNameId() const override { return kTypeName; }

protected:
  // The creation's feedback: the stalls rebuilt for the figure as it now stands, then the tracking
  // feedback (the middle divider, every divider and the figure).
  void Draw_CreationFigure(SDC& feedback) override;

private:
  void RebuildStalls();
  // The dividers as the style draws them: whole, or the T-mark at each far end.
  void DrawDividers(SDC& dc) const;
  // The row's line: the figure, trimmed after the last divider when there are dividers.
  void DrawRowLine(SDC& dc) const;
  // The snapshot, the change, the stalls rebuilt, both areas invalidated, a kCmdMorphPosition.
  void Exec_StallKeyword(event_shapeAttrib& event, ICmdMachine& machine, const std::string& keyword);

  std::int32_t m_stallStyle = kFullDividers;
  std::int32_t m_stallWidth = 0;
  std::int32_t m_stallLength = 0;
  double m_stallAngle = 0.0;
  std::vector<olLn> m_stallLines;
};
