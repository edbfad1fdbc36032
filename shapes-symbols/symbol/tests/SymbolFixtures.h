#pragma once
// Symbols and stored bytes shared by the symbol shape's tests: rectangle members, the stored form of
// a transform, and a field measurement point standing in for the measurement subsystem's.

#include "afx/tests/ArchiveTestSupport.h"
#include "geometry/SMatrix.h"
#include "shapes-symbols/IFieldMeasurePoint.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/kinds/kCfWrap.h"

#include <cstring>
#include <memory>
#include <vector>

namespace symbol_fixtures {
// A member whose bounds, with the unit of margin every shape's bounds add, are width x height.
inline std::unique_ptr<kCfWrap> Rectangle(const SPoint& centre, std::int32_t width, std::int32_t height)
{
  return std::make_unique<kCfWrap>(centre, width - 2, height - 2);
}

// Two rectangles side by side: 40 x 20 at (0, 0) and at (100, 0), so the symbol spans
// (-20, 10)-(120, -10).
inline std::vector<std::unique_ptr<kShape>> TwoRectangles()
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rectangle(SPoint(0, 0), 40, 20));
  shapes.push_back(Rectangle(SPoint(100, 0), 40, 20));
  return shapes;
}

inline std::unique_ptr<kRSymb> TwoRectangleSymbol()
{
  std::vector<std::unique_ptr<kShape>> shapes = TwoRectangles();
  return std::make_unique<kRSymb>(shapes);
}

// The stored transform: schema 1, rows, columns, count, the elements as doubles.
inline Bytes TransformBytes(const SMatrix& matrix)
{
  Bytes bytes{1, static_cast<BYTE>(matrix.Rows()),  0, static_cast<BYTE>(matrix.Columns()),
              0, static_cast<BYTE>(matrix.Count()), 0};
  for (std::uint32_t row = 0; row < matrix.Rows(); ++row)
    for (std::uint32_t column = 0; column < matrix.Columns(); ++column) {
      const double value = matrix.At(row, column);
      BYTE raw[8];
      std::memcpy(raw, &value, 8);
      bytes.insert(bytes.end(), raw, raw + 8);
    }
  return bytes;
}

inline SMatrix Identity()
{
  SMatrix identity;
  identity.SetIdentity();
  return identity;
}

// A member that is a field measurement point at a position; its copies keep the kind.
class FakeMeasurePoint : public kCfWrap, public IFieldMeasurePoint {
public:
  explicit FakeMeasurePoint(const SPoint& at) : kCfWrap(at, 2, 2) {}
  FakeMeasurePoint(const FakeMeasurePoint& other) : kCfWrap(other), IFieldMeasurePoint() {}
  SPoint Qry_Position() const override { return Qry_Center(); }
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<FakeMeasurePoint>(*this); }
  std::unique_ptr<kShape> Qry_CloneStyled(const kStyle&, const SMatrix& matrix) const override
  {
    SPoint at = Qry_Center();
    at.Transform(matrix);
    return std::make_unique<FakeMeasurePoint>(at);
  }
};
}  // namespace symbol_fixtures
