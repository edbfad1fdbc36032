/*
 * Supplies two small closed figures whose state can be inspected after base-class code has run on
 * them. The box routes its movement, turning and queries through one kRect and labels its
 * conversion results, so a test can tell which override made them. The disc overrides no
 * conversion and so exercises the defaults.
 */
#pragma once
// Minimal closed kinds for the tests of the closed-figure defaults and the wrapper: a rotated box
// over a kRect that answers its own rotation, size and centre (and its conversions, as the
// rectangle kind does), and a disc that answers only its own size and centre.

#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/kRect.h"

#include <memory>
#include <string>
#include <vector>

class TestBox : public closedFigure {
  DECLARE_SERIAL(TestBox)

public:
  // DECLARE_SERIAL needs a default constructor: loading creates the object first and then calls
  // Serialize.
  TestBox() = default;
  explicit TestBox(const kRect& box, std::string label = "box") : m_box(box), m_label(std::move(label)) {}

  const kRect& Box() const { return m_box; }
  const std::string& Label() const { return m_label; }
  bool square = false;
  // Clone copies this list too, so a clone starts with the angles its source had recorded.
  mutable std::vector<double> rotations;  // angles passed to Exec_RotateAround

  // Stores the box alone; the label, the square flag and the recorded angles are not archived.
  void Serialize(CArchive& ar) override { m_box.Serialize(ar); }
  UINT Qry_NameId() const override { return 9001; }
  UINT Qry_HintTextId() const override { return 9002; }
  int Qry_Cursor() const override { return 9003; }
  // Ignores the tolerance and tests the upright bounds, so a turned box is also hit in the empty
  // corners around it.
  bool Qry_HitTest(const SPoint& p, double) const override { return Qry_BoundingRect().Contains(p); }
  SRect Qry_BoundingRect() const override { return m_box.Qry_BoundingRect(); }
  std::unique_ptr<kFigure> Clone() const override { return std::make_unique<TestBox>(*this); }
  int Exec_Offset(int dx, int dy) override
  {
    m_box.Offset(dx, dy);
    return 0;
  }
  void Exec_RotateAround(double angle, const SPoint& pivot) override
  {
    rotations.push_back(angle);
    m_box.RotateAround(angle, pivot);
  }
  void SetFromCorners(const SPoint& a, const SPoint& b) override { m_box.SetFromRect(SRect::FromPoints(a, b)); }
  void Draw(FigureDrawContext& dc) const override { dc.Polygon(m_box.Qry_Corners().data(), 4); }
  double Qry_Rotation() const override { return m_box.Qry_Rotation(); }
  std::int32_t Qry_Width() const override { return m_box.Qry_Width(); }
  std::int32_t Qry_Height() const override { return m_box.Qry_Height(); }
  SPoint Qry_FigureCenter() const override { return m_box.Qry_Center(); }
  int Qry_IsSquare() const override { return square ? 1 : 0; }
  std::string Qry_TypeName() const override { return m_label; }
  std::unique_ptr<closedFigure> ToSquare() const override
  {
    // The shorter side wins: a 40 by 20 box gives a 20 by 20 one. The result's square flag stays
    // false.
    const std::int32_t side = std::min(m_box.Qry_Width(), m_box.Qry_Height());
    return std::make_unique<TestBox>(kRect(m_box.Qry_Center(), side, side, m_box.Qry_Rotation()), "square");
  }
  std::unique_ptr<closedFigure> ToEllipse() const override
  {
    return std::make_unique<TestBox>(m_box, m_label + " ellipse");
  }

private:
  kRect m_box;
  std::string m_label = "box";
};

class TestDisc : public closedFigure {
public:
  TestDisc(SPoint centre, int radius) : m_centre(centre), m_radius(radius) {}
  SRect Qry_BoundingRect() const override { return SRect::FromCentre(m_centre, m_radius, m_radius); }
  std::unique_ptr<kFigure> Clone() const override { return std::make_unique<TestDisc>(*this); }
  int Exec_Offset(int dx, int dy) override
  {
    m_centre.Offset(dx, dy);
    return 0;
  }
  // Moves the centre and keeps the radius, so a scaling matrix does not change the size.
  void Exec_Transform(const SMatrix& matrix) override { m_centre.Transform(matrix); }
  double Qry_Rotation() const override { return 0.0; }
  std::int32_t Qry_Width() const override { return 2 * m_radius; }
  SPoint Qry_FigureCenter() const override { return m_centre; }

private:
  SPoint m_centre;
  int m_radius;
};
