#pragma once
// A rotated rectangle: centre, size and counter-clockwise rotation, with its four corners kept
// computed. Corners run top left, bottom left, bottom right, top right before rotation.

#include "afx/CObject.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"

#include <array>
#include <cstdint>
#include <memory>

class SMatrix;

class kRect : public CObject {
  DECLARE_SERIAL(kRect)

public:
  kRect() = default;
  kRect(const SPoint& centre, std::int32_t width, std::int32_t height, double rotation);
  // Centre of r, width right - left, height top - bottom, no rotation.
  explicit kRect(const SRect& r);
  kRect(const kRect& other);
  kRect& operator=(const kRect& other);

  // Centre, size and rotation equal (the corners follow from them).
  friend bool operator==(const kRect& a, const kRect& b)
  {
    return a.m_centre == b.m_centre && a.m_width == b.m_width && a.m_height == b.m_height &&
           a.m_rotation == b.m_rotation;
  }

  const SPoint& Qry_Center() const { return m_centre; }
  std::int32_t Qry_Width() const { return m_width; }
  std::int32_t Qry_Height() const { return m_height; }
  double Qry_Rotation() const { return m_rotation; }
  const std::array<SPoint, 4>& Qry_Corners() const { return m_corners; }
  // Width <= 0 or height <= 0.
  bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }

  void SetFromRect(const SRect& r);
  // Size 0 at (0, 0); the rotation stays.
  void Reset();
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  void SetCentre(const SPoint& centre);
  void SetSizeAndCentre(std::int32_t width, std::int32_t height, const SPoint& centre);
  // Grows both sides by 2a only when both stay positive; otherwise nothing changes.
  void Inflate(std::int32_t a);
  void Offset(std::int32_t dx, std::int32_t dy);
  // Normalised into [0, 6.28318531] (at most three corrections, else 0) and snapped to 0 within
  // half a degree of either end.
  void SetRotation(double rotation);
  // Turns the rectangle counter-clockwise about the pivot.
  void RotateAround(double angle, const SPoint& pivot);
  // Re-derives centre, size and rotation from the transformed corners.
  void Transform(const SMatrix& matrix);
  // Scales about the origin; rotations under one degree are dropped.
  void Scale(double factor);

  SRect Qry_BoundingRect() const;
  // Midpoint of corner i and corner (i + 1) mod 4, halving toward corner i; i in 0..3.
  SPoint Qry_SideMid(int i) const;
  // Width and height of the ellipse through the four corners (same centre and rotation, the long
  // axis along the longer side); false when the rectangle is empty or an axis rounds below 1.
  bool Qry_CircumscribedEllipseSize(std::int32_t& width, std::int32_t& height) const;

  // One schema byte 1 (ignored when read), the centre in the tagged point form, width, height
  // (32-bit each) and the rotation as a double. The corners are recomputed after loading.
  void Serialize(CArchive& ar) override;

private:
  void RecomputeCorners();
  // Sets width and height from the mean lengths of opposite sides of transformed corners.
  void SizeFromCorners(const std::array<SPoint, 4>& corners);

  SPoint m_centre;
  std::int32_t m_width = 0;
  std::int32_t m_height = 0;
  double m_rotation = 0.0;
  std::array<SPoint, 4> m_corners{};
};
