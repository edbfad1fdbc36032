#pragma once
// A dimension line for the structure's tests: it logs its exclusive-or painting and its printing
// by key, classifies itself as the line shapes do (a ray square to it from its middle that meets
// no reference line on one side), and fits its label unless told otherwise. Installing the maker
// for a test puts the previous one back at its end.

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/PointMath.h"
#include "shapes/seams/IFeedbackSurface.h"
#include "shapes/seams/IStructDimLine.h"
#include "shapes/shape/kShape.h"

#include <memory>
#include <string>
#include <vector>

namespace structure_fixtures {
using DimLineLog = std::vector<std::string>;

// The line's shape: printing logs "print <key>".
class FakeDimLineShape : public kShape {
public:
  FakeDimLineShape(std::string& key, DimLineLog& log) : m_key(key), m_log(log) {}
  void Draw_Export(SDC&) override { m_log.push_back("print " + m_key); }

private:
  std::string& m_key;
  DimLineLog& m_log;
};

class FakeStructDimLine : public IStructDimLine {
public:
  FakeStructDimLine(const SPoint& start, const SPoint& end, DimLineLog& log)
      : start(start), end(end), m_log(log), m_shape(m_key, log)
  {}

  bool Qry_SameAs(const IDragDimLine& other) const override
  {
    return static_cast<const FakeStructDimLine&>(other).m_key == m_key;
  }
  void CopyValues(const IDragDimLine& other) override { m_key = static_cast<const FakeStructDimLine&>(other).m_key; }
  void Draw_Label(SDC&, CDC&) override { m_log.push_back("xor " + m_key); }
  kShape& Qry_LineShape() override { return m_shape; }
  std::unique_ptr<IStructDimLine> CloneLine() const override
  {
    auto copy = std::make_unique<FakeStructDimLine>(start, end, m_log);
    copy->m_key = m_key;
    return copy;
  }
  const std::string& Qry_Key() const override { return m_key; }
  void SetKey(const std::string& key) override { m_key = key; }
  void Exec_TestOutside(const std::vector<olLn>& referenceLines, double probeLength) override
  {
    const olLn line(start, end);
    const SPoint middle = line.Qry_MidPoint();
    const double reach = line.Qry_Length() / 2.0 + probeLength;
    m_outside = referenceLines.empty();
    for (const double side : {reach, -reach}) {
      const SPoint tip = line.Qry_PerpendicularPoint(middle, side);
      bool crosses = false;
      for (const olLn& reference : referenceLines)
        crosses = crosses || SegmentsCross(middle, tip, reference.Qry_Start(), reference.Qry_End());
      m_outside = m_outside || !crosses;
    }
  }
  bool Qry_Outside() const override { return m_outside; }
  void PlaceLabel(SDC&) override { m_laidOutForPrint = false; }
  void LayoutRotatedLabel(SDC&) override { m_laidOutForPrint = true; }
  SPoint Qry_Start() const override { return start; }
  SPoint Qry_End() const override { return end; }
  const SRect& Qry_LabelRect() const override { return m_labelRect; }
  const SQuad& Qry_LabelCorners() const override { return m_labelCorners; }
  bool FindFreeLabelSpot(const std::vector<IStructDimLine*>&, const StructDimLineObstacles&) override { return fits; }
  bool FindFreeRotatedLabelSpot(const std::vector<IStructDimLine*>&, const StructDimLineObstacles&) override
  {
    return fits && m_laidOutForPrint;
  }
  bool Qry_LabelDrawn() const override { return m_drawn; }
  void SetLabelDrawn(bool drawn) override { m_drawn = drawn; }

  SPoint start;
  SPoint end;
  bool fits = true;

private:
  DimLineLog& m_log;
  std::string m_key;
  FakeDimLineShape m_shape;
  SRect m_labelRect;
  SQuad m_labelCorners;
  bool m_outside = false;
  bool m_laidOutForPrint = false;
  bool m_drawn = false;
};

// The overlay the feedback goes to.
class FakeFeedbackSurface : public IFeedbackSurface {
public:
  CDC& Qry_FeedbackDC() override { return m_dc; }

private:
  CBitmap m_bitmap{8, 8, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap, 96);
};

// Installs the fake's maker for its lifetime; the lines log into `log`.
class ScopedFakeDimLines {
public:
  explicit ScopedFakeDimLines(DimLineLog& log)
      : m_previous(SetStructDimLineServices({[&log](const SPoint& start, const SPoint& end) {
          return std::unique_ptr<IStructDimLine>(std::make_unique<FakeStructDimLine>(start, end, log));
        }}))
  {}
  ~ScopedFakeDimLines() { SetStructDimLineServices(m_previous); }
  ScopedFakeDimLines(const ScopedFakeDimLines&) = delete;
  ScopedFakeDimLines& operator=(const ScopedFakeDimLines&) = delete;

private:
  StructDimLineServices m_previous;
};
}  // namespace structure_fixtures
