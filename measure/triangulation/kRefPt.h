#pragma once
// A reference point of a triangulation net: a fixed spot on the drawing from which marker points
// are measured. The net issues its identifier (how marker points name it) and its letter label; it
// is drawn as a marker of a mark kind and an outline kind (FmMarker.h) with the label beside it.

#include "shapes/shape/kShape.h"

#include <cstdint>
#include <string>

class kRefPt : public kShape {
  DECLARE_SERIAL(kRefPt)

public:
  static constexpr BYTE kSchema = 1;

  // Position (0, 0), a plus in a circle, until loaded.
  kRefPt();
  // Empty label and description, a plus in a circle.
  explicit kRefPt(const SPoint& position);

  const SPoint& Qry_Position() const { return m_position; }
  const std::string& Qry_Label() const { return m_label; }
  void SetLabel(std::string label) { m_label = std::move(label); }
  const std::string& GetDescription() const { return m_description; }
  void SetDescription(std::string description) { m_description = std::move(description); }
  std::int32_t Qry_MarkKind() const { return m_mark; }
  std::int32_t Qry_OutlineKind() const { return m_outline; }
  void SetKinds(std::int32_t mark, std::int32_t outline);

  // The cached boxes of the last paint; empty until painted and after any geometric change.
  const SRect& Qry_MarkerBox() const { return m_markerBox; }
  const SRect& Qry_LabelBox() const { return m_labelBox; }
  // The marker box at the position ± size, the label box from the label as the context measures it.
  void Exec_CalcBoxes(SDC& dc, int size);
  // The marker on its box: in device-size mode, as a plus in a circle of fixed pixel size when the
  // kinds are those and the pen has no pattern of its own; otherwise outline and mark of the kinds.
  void Exec_PaintMarker(SDC& dc) const;
  // Boxes when empty, the marker, and the label centred in its box (no leader, no underline).
  void DrawWithLabel(SDC& dc, int size);

  // --- kShape ---
  // Schema byte 1, the kShape part, mark and outline bytes, label, description, the position.
  void Serialize(CArchive& ar) override;
  void SerializeContents(CArchive& ar) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  // The marker alone, under the point's style, with the 3-point size.
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_ResetHandles() override;
  void Draw_Tracking(SDC& dc) override;
  SRect Qry_DeviceBounds(SDC& dc) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  SPoint Qry_Center() const override;
  // In the marker box or the label box of the last paint.
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  // Position and kinds; label and description start empty, the style is the default.
  std::unique_ptr<kShape> Clone() const override;

private:
  void Exec_ClearBoxes();

  SPoint m_position;
  std::string m_label;
  std::string m_description;
  std::int32_t m_mark;
  std::int32_t m_outline;
  SRect m_markerBox;
  SRect m_labelBox;
};
