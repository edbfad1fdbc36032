#pragma once
// A field-measurement point: one measured spot of a scene, drawn as a marker of a mark kind and an
// outline kind (FmMarker.h). A drawing holds it directly, and composite symbols carry one where a
// line was split; they find it through IFieldMeasurePoint.

#include "shapes-symbols/IFieldMeasurePoint.h"
#include "shapes/shape/kShape.h"

#include <cstdint>

class kFMPt : public kShape, public IFieldMeasurePoint {
  DECLARE_SERIAL(kFMPt)

public:
  // The archive record's own schema byte.
  static constexpr BYTE kSchema = 2;

  // Position (0, 0) and both kinds 0, until loaded.
  kFMPt() = default;
  // A plus in a circle at the position.
  explicit kFMPt(const SPoint& position);

  // --- IFieldMeasurePoint ---
  SPoint Qry_Position() const override { return m_position; }

  std::int32_t Qry_MarkKind() const { return m_mark; }
  std::int32_t Qry_OutlineKind() const { return m_outline; }
  void SetKinds(std::int32_t mark, std::int32_t outline);
  // The outline and the mark with the 4-point size.
  void Exec_PaintMarker(SDC& dc) const;

  // --- kShape ---
  // Schema byte 2, the kShape part, mark and outline bytes (a schema-1 record has none: a plus
  // without outline), the position.
  void Serialize(CArchive& ar) override;
  void SerializeContents(CArchive& ar) override;
  void Exec_Transform(const SMatrix& matrix) override;
  void Exec_Scale(double factor) override;
  void Exec_Offset(const SPoint& delta) override;
  void Exec_RotateAround(double radians, const SPoint& centre) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Draw_Tracking(SDC& dc) override;
  // The marker box, for invalidation even when the kinds draw nothing.
  SRect Qry_DeviceBounds(SDC& dc) const override;
  SRect Qry_Bounds() const override;
  SRect Qry_InvalidBounds(SDC& dc, int flag) const override;
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override;
  SPoint Qry_Center() const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  bool Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context) override;
  std::unique_ptr<kShape> Clone() const override;
  UINT Qry_PropertyDialogId() const override;
  UINT Qry_TypeNameId() const override;

private:
  SPoint m_position;
  std::int32_t m_mark = 0;
  std::int32_t m_outline = 0;
};
