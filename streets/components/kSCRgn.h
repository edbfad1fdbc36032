#pragma once
// A region of a street's cross-section: a width and a centre line that the street lays out as a
// parallel of its axis. It paints nothing of its own (the street paints its surface); it answers hit
// tests and distances over its whole width, shows a magenta band when selected and moves with its
// handles. A plain region cannot be copied; its kinds (lane, shoulder, divider) can.

#include "geometry/figures/outline/olWrap.h"
#include "streets/components/kStComp.h"

#include <cstdint>
#include <memory>
#include <string>

class kSCRgn : public kStComp {
  DECLARE_SERIAL(kSCRgn)

public:
  static constexpr BYTE kSchema = 1;
  static constexpr UINT kSetWidthText = 5533;
  // The band drawn along a selected region, in device pixels.
  static constexpr double kFeedbackPixels = 9.0;
  static constexpr COLORREF kFeedbackColour = 0xFF00FF;

  // Width 0 and a line from (0, 0) to (100, 100).
  kSCRgn();
  explicit kSCRgn(std::int32_t width);

  // Schema byte, the kShape part, the centre line's wrapper, the width.
  void Serialize(CArchive& ar) override;
  // The centre line's wrapper alone.
  void SerializeContents(CArchive& ar) override;

  // The axis's parallel at the offset; the old centre line stays when the axis gives none.
  void SetGeometry(const outlineFigure& axis, std::int32_t offset) override;
  std::int32_t Qry_Width() const override { return m_width; }
  void SetWidth(std::int32_t width) { m_width = width; }
  std::string Qry_Keyword() const override;
  // The undo label of removing the region; empty for a plain region.
  virtual std::string Qry_RemoveLabel() const;
  const olWrap& Qry_Figure() const { return m_figure; }

  // The style, the width (to the nearest integer, an exact half toward zero) and the centre line.
  void Exec_Scale(double factor) override;
  void Draw(SDC& dc) override;
  void Draw_Handles(SDC& dc) override;
  void Exec_DragTo(const SPoint& point, kShape* shape) override;
  std::string Qry_Measurements(const std::string& request) const override;
  bool Qry_CommandEnabled(UINT command, std::string& text) override;
  // A shape of the centre line whose profile is twice the hit tolerance (6 pixels, 24 in touch
  // mode) in world units; null when the centre line makes no shape.
  std::unique_ptr<kShape> Qry_DropFeedback(double unitsPerPixel, bool touchMode) const;
  // The centre line's rectangle; the width is not added.
  SRect Qry_Bounds() const override;
  bool Qry_IsNear(const SPoint& point, double tolerance) const override;
  double Qry_Distance(const SPoint& point) const override;
  // Null: only the kinds are copied.
  std::unique_ptr<kShape> Clone() const override;

protected:
  // The other's style, flags, properties, centre line and width.
  void CopyRegionFrom(const kSCRgn& other);
  kFigure* Qry_OwnFigure() override { return &m_figure; }

private:
  std::int32_t m_width = 0;
  olWrap m_figure;
};

// The product rounded to the nearest integer, an exact half toward zero (2.5 gives 2, -2.6 gives -3).
std::int32_t ScaleWidth(std::int32_t width, double factor);
