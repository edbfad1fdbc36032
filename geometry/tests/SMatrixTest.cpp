/*
 * Tests the matrix used for point transforms: its setters, products, copying and moving, error
 * codes, messages and archived form. Points act as row vectors (x, y, 1) multiplied from the left,
 * so translations sit in the bottom row and the left factor of a product applies first. Most of
 * the mapping checks go through a table of factory functions, while failures are caught and
 * compared by code. The last tests cover scaling along a turned axis.
 */
#include "geometry/SMatrix.h"

#include "afx/CArchiveException.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "core/base/MathUtil.h"
#include "geometry/MatrixEx.h"
#include "geometry/SPoint.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <utility>

namespace {
// Takes the point by value because Transform changes it in place; the caller's point stays as it
// was.
SPoint Apply(const SMatrix& m, SPoint p)
{
  p.Transform(m);
  return p;
}

// Runs f and returns the code of the MatrixEx it throws, or -1 if it returns normally. Exceptions
// of other types pass through and fail the test.
template <typename F>
int ThrownCode(F&& f)
{
  try {
    f();
  } catch (const MatrixEx& e) {
    return e.Code();
  }
  return -1;
}

struct MappingCase {
  const char* name;
  // A function rather than a matrix, so the setters run inside the test and not while the static
  // table is initialised.
  SMatrix (*make)();
  SPoint in;
  SPoint out;
};

SMatrix RotateQuarterAtOrigin()
{
  SMatrix m;
  m.SetRotation(kPi / 2, SPoint(0, 0));
  return m;
}
SMatrix RotateQuarterAt55()
{
  SMatrix m;
  m.SetRotation(kPi / 2, SPoint(5, 5));
  return m;
}
SMatrix ScaleTwiceAt1010()
{
  SMatrix m;
  m.SetScaling(2, 2, SPoint(10, 10));
  return m;
}
SMatrix ReflectHorizontal()
{
  SMatrix m;
  m.SetReflection(SPoint(0, 5), SPoint(10, 5));
  return m;
}
SMatrix ReflectDiagonal()
{
  SMatrix m;
  m.SetReflection(SPoint(0, 0), SPoint(10, 10));
  return m;
}
SMatrix ReflectVertical()
{
  SMatrix m;
  m.SetReflection(SPoint(3, -4), SPoint(3, 9));
  return m;
}
SMatrix Translate()
{
  SMatrix m;
  // The fraction survives in the matrix and is rounded only in the mapped point: 1 + 2.6 = 3.6
  // becomes 4.
  m.SetTranslation(-7, 2.6);
  return m;
}
SMatrix MirrorY()
{
  SMatrix m;
  m.SetMirrorY();
  return m;
}
SMatrix Identity()
{
  SMatrix m;
  m.SetIdentity();
  return m;
}

// Scaling about (10, 10) sends x = 11 to 10 + 2 * 1 = 12, and reflection across x = 3 sends x = 10
// to 2 * 3 - 10 = -4. The two points that define a reflection only fix its line.
const MappingCase kMappings[] = {
    {"rotate quarter about origin", RotateQuarterAtOrigin, {10, 0}, {0, 10}},
    {"rotate quarter about (5,5)", RotateQuarterAt55, {10, 5}, {5, 10}},
    {"scale keeps its centre", ScaleTwiceAt1010, {10, 10}, {10, 10}},
    {"scale about (10,10)", ScaleTwiceAt1010, {11, 10}, {12, 10}},
    {"reflect across y = 5", ReflectHorizontal, {0, 7}, {0, 3}},
    {"reflect across x = y", ReflectDiagonal, {2, 0}, {0, 2}},
    {"reflect across x = 3", ReflectVertical, {10, 1}, {-4, 1}},
    {"translate, rounded", Translate, {1, 1}, {-6, 4}},
    {"mirror y", MirrorY, {4, 9}, {4, -9}},
    {"identity", Identity, {-123456, 98765}, {-123456, 98765}},
};

class SMatrixMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(SMatrixMapping, MapsPoint)
{
  const MappingCase& c = GetParam();
  EXPECT_EQ(Apply(c.make(), c.in), c.out) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Setters, SMatrixMapping, testing::ValuesIn(kMappings));

TEST(SMatrix, ConcatAppliesLeftFactorFirst)
{
  // Translate then rotate differs from rotate then translate.
  SMatrix m;
  m.SetTranslation(10, 0);
  SMatrix r;
  r.SetRotation(kPi / 2, SPoint(0, 0));
  // Concat changes m itself and also returns the product, so both are checked. In the opposite
  // order (0, 0) would end at (10, 0).
  const SMatrix copy = m.Concat(r);
  EXPECT_EQ(Apply(m, SPoint(0, 0)), SPoint(0, 10));  // moved to (10, 0), then turned
  EXPECT_EQ(Apply(copy, SPoint(0, 0)), SPoint(0, 10));
}

TEST(SMatrix, MultiplySumsInOrderAndAllowsAliasing)
{
  SMatrix a(2, 3);
  SMatrix b(3, 2);
  for (unsigned i = 0; i < 2; ++i)
    for (unsigned k = 0; k < 3; ++k) {
      // Distinct values make a swapped index visible: element (0, 0) is 1*7 + 2*9 + 3*11 = 58, and
      // (1, 1) is 4*8 + 5*10 + 6*12 = 154.
      a.At(i, k) = i * 3 + k + 1;  // 1 2 3 / 4 5 6
      b.At(k, i) = 7 + k * 2 + i;  // 7 8 / 9 10 / 11 12
    }
  SMatrix c;
  a.Multiply(b, c);
  ASSERT_EQ(c.Rows(), 2u);
  ASSERT_EQ(c.Columns(), 2u);
  EXPECT_EQ(c.At(0, 0), 58);
  EXPECT_EQ(c.At(0, 1), 64);
  EXPECT_EQ(c.At(1, 0), 139);
  EXPECT_EQ(c.At(1, 1), 154);
  // The output is also the left factor and shrinks from 2x3 to 2x2. Writing results straight into
  // it would destroy elements still needed for later sums.
  a.Multiply(b, a);
  EXPECT_EQ(a.At(1, 1), 154);
}

TEST(SMatrix, Failures)
{
  EXPECT_EQ(ThrownCode([] {
              SMatrix row(1, 3);
              SMatrix other(2, 3);
              SMatrix out;
              // The left factor has 3 columns but the right one only 2 rows.
              row.Multiply(other, out);
            }),
            MatrixEx::kDimensions);
  EXPECT_EQ(ThrownCode([] { SMatrix m(0, 3); }), MatrixEx::kZeroSize);
  EXPECT_EQ(ThrownCode([] { SMatrix m(3, 0); }), MatrixEx::kZeroSize);
  // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits.
  EXPECT_EQ(ThrownCode([] { SMatrix m(65536, 65536); }), MatrixEx::kOverflow);
  // This product wraps to 65536, a plausible size, so looking for a zero product is not enough to
  // detect the overflow.
  EXPECT_EQ(ThrownCode([] { SMatrix m(0x10000, 0x10001); }), MatrixEx::kOverflow);
  EXPECT_EQ(ThrownCode([] {
              SMatrix m(1, 3);
              m.At(3) = 1;
            }),
            MatrixEx::kIndex);
  EXPECT_EQ(ThrownCode([] {
              SMatrix m(3, 3);
              (void)m.At(1, 3);
            }),
            MatrixEx::kIndex);
  EXPECT_EQ(ThrownCode([] {
              SMatrix m(2, 3);
              SPoint p(1, 1);
              // The point is a 1x3 row and needs a matrix with 3 rows; this one has 2.
              p.Transform(m);
            }),
            MatrixEx::kDimensions);
}

TEST(SMatrix, NewElementsAreZeroAndCopiesAreDeep)
{
  SMatrix m(4, 5);
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 5; ++c)
      EXPECT_EQ(m.At(r, c), 0.0);
  // Fill also resizes: the 4x5 matrix becomes 2x2 with every element 3.5, hence the count of 4
  // below.
  m.Fill(2, 2, 3.5);
  SMatrix copy(m);
  copy.At(1, 1) = -1;
  EXPECT_EQ(m.At(1, 1), 3.5);
  EXPECT_EQ(m.Count(), 4u);
  // Assigns the matrix to itself through the copy assignment. Releasing the old elements before
  // copying them would lose the -1.
  copy = std::as_const(copy);
  EXPECT_EQ(copy.At(1, 1), -1);
}

TEST(SMatrix, MovedFromMatrixHasNoElements)
{
  SMatrix a(3, 3);
  a.At(2, 2) = 7;
  SMatrix b(std::move(a));
  EXPECT_EQ(b.At(2, 2), 7);
  EXPECT_EQ(a.Rows(), 0u);  // NOLINT: checking the moved-from state on purpose
  // With no rows left even (0, 0) is out of range, so access throws instead of following a dead
  // pointer. SetIdentity below makes the matrix usable again.
  EXPECT_EQ(ThrownCode([&a] { (void)a.At(0, 0); }), MatrixEx::kIndex);
  a.SetIdentity();
  EXPECT_EQ(a.At(1, 1), 1.0);
}

TEST(SMatrix, FromPointIsRowVector)
{
  SMatrix m(SPoint(3, -4));
  EXPECT_EQ(m.Rows(), 1u);
  EXPECT_EQ(m.Columns(), 3u);
  EXPECT_EQ(m.At(0), 3);
  EXPECT_EQ(m.At(1), -4);
  // The third component is 1 so that the bottom row of a transform, its translation, is added
  // once.
  EXPECT_EQ(m.At(2), 1);
}

void ExpectIdentity(const SMatrix& m)
{
  // The size is asserted first because At would throw on a smaller matrix. ASSERT leaves only this
  // helper, not the calling test.
  ASSERT_EQ(m.Rows(), 3u);
  ASSERT_EQ(m.Columns(), 3u);
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 3; ++c)
      EXPECT_EQ(m.At(r, c), r == c ? 1.0 : 0.0) << r << "," << c;
}

TEST(SMatrix, SetIdentityResizes)
{
  SMatrix row(1, 3);
  row.SetIdentity();
  ExpectIdentity(row);
  SMatrix single(1, 1);
  ExpectIdentity(single.SetIdentity());
}

TEST(SMatrix, SetIdentityReusesA3x3Array)
{
  SMatrix m;
  m.SetTranslation(5, 7);
  // Remembers the address of the first element: resetting a 3x3 matrix must keep its storage, so
  // pointers to elements stay valid.
  const double* before = &m.At(0, 0);
  SMatrix& returned = m.SetIdentity();
  EXPECT_EQ(&returned, &m);
  EXPECT_EQ(&m.At(0, 0), before);
  ExpectIdentity(m);
}

struct MessageCase {
  const char* name;
  std::int32_t code;
  const char* message;
};

class MatrixExMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(MatrixExMessage, PrintWritesTheCodesMessage)
{
  const MatrixEx e(GetParam().code);
  std::ostringstream out;
  // Compares addresses to show that Print returns the very stream it was given, which allows
  // chaining.
  EXPECT_EQ(&e.Print(out), &out);
  EXPECT_EQ(out.str(), GetParam().message);
  EXPECT_STREQ(e.what(), GetParam().message);
}

// Codes 0 to 6 have their own text; 7 and -1, just outside on either side, share the fallback. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Codes, MatrixExMessage,
                         testing::Values(MessageCase{"Allocation", 0, "Can't allocate memory for matrix"},
                                         MessageCase{"Dimensions", 1, "Operation involves incompatible matrices"},
                                         MessageCase{"Index", 2, "Out-of-range index for matrix"},
                                         MessageCase{"Singular", 3, "Can't invert singular matrix"},
                                         MessageCase{"Overflow", 4, "Requested matrix too big"},
                                         MessageCase{"ZeroSize", 5, "Matrix row and column must be > 0"},
                                         MessageCase{"Division", 6, "Matrix division by zero"},
                                         MessageCase{"Seven", 7, "Unknown matrix exception"},
                                         MessageCase{"Negative", -1, "Unknown matrix exception"}),
                         [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });
// The stored form: schema 1, rows, columns and count as 16-bit values, then the doubles.
Bytes StoredHeader(BYTE rows, BYTE columns, BYTE count)
{
  // The 16-bit values are stored low byte first. Their high bytes are fixed at 0, so this helper
  // covers sizes up to 255.
  return Bytes{1, rows, 0, columns, 0, count, 0};
}

TEST(SMatrixArchive, StoresTheElementsInStorageOrderAndReadsThemBack)
{
  SMatrix move;
  move.SetTranslation(1.5, -2.0);
  const Bytes stored = Store([&](CArchive& ar) { move.Serialize(ar); });
  ASSERT_EQ(stored.size(), 7u + 9 * 8);
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 7), StoredHeader(3, 3, 9));
  double x = 0.0;
  // Element 6 is row 2, column 0, the x translation. It starts at byte 7 + 48 = 55, which is not
  // aligned for a double, hence memcpy.
  std::memcpy(&x, stored.data() + 7 + 6 * 8, 8);
  EXPECT_EQ(x, 1.5);

  SMatrix loaded;
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Rows(), 3u);
  EXPECT_EQ(loaded.At(2, 0), 1.5);
  EXPECT_EQ(loaded.At(2, 1), -2.0);
}

TEST(SMatrixArchive, ACountOfZeroKeepsTheMatrixAndBadCountsAreRefused)
{
  SMatrix kept;
  kept.SetTranslation(4.0, 5.0);
  // The header says 3x3 but no elements follow; the translation set before loading has to survive.
  EXPECT_EQ(Load(StoredHeader(3, 3, 0), [&](CArchive& ar) { kept.Serialize(ar); }), 0u);
  EXPECT_EQ(kept.At(2, 0), 4.0);

  struct Case {
    const char* name;
    Bytes bytes;
    CArchiveException::Cause cause;
  };
  // Two doubles need 16 bytes, so 12 run out. The two refused counts come with all 24 bytes they
  // announce, so the failure is due to the count and not to missing data.
  const std::vector<Case> cases = {
      {"elements cut short", Concat({StoredHeader(1, 2, 2), Bytes(12, 0)}), CArchiveException::endOfFile},
      {"more elements than rows x columns", Concat({StoredHeader(1, 2, 3), Bytes(24, 0)}),
       CArchiveException::genericException},
      {"elements of no rows", Concat({StoredHeader(0, 3, 3), Bytes(24, 0)}), CArchiveException::genericException},
      {"a header cut short", Bytes{1, 3, 0}, CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SMatrix matrix;
    EXPECT_EQ(CauseOf([&] { Load(c.bytes, [&](CArchive& ar) { matrix.Serialize(ar); }); }), c.cause);
  }
}
}  // namespace

namespace {
struct AxisScalingCase {
  const char* name;
  double angle;
  double sx;
  double sy;
  double expected[9];
};
}  // namespace

TEST(SMatrixAxisScaling, MatchesTheTurnedDiagonal)
{
  // 30 degrees: c^2 = 0.75, s^2 = 0.25, s c = sqrt(3) / 4.
  const double sc = std::sqrt(3.0) / 4.0;
  // The off-diagonal terms are (sy - sx) * s * c, and the first diagonal term is c^2 * sx + s^2 *
  // sy: at 30 degrees 1.5 + 0.75 = 2.25. With equal factors the angle cancels out, so 1.0 radian
  // changes nothing.
  const AxisScalingCase cases[] = {
      {"angle 0 is diag(sx, sy, 1)", 0.0, 2.0, 3.0, {2, 0, 0, 0, 3, 0, 0, 0, 1}},
      {"quarter turn swaps the factors", kPi / 2, 2.0, 3.0, {3, 0, 0, 0, 2, 0, 0, 0, 1}},
      {"thirty degrees",
       kPi / 6,
       2.0,
       3.0,
       {2 * 0.75 + 3 * 0.25, (3 - 2) * sc, 0, (3 - 2) * sc, 2 * 0.25 + 3 * 0.75, 0, 0, 0, 1}},
      {"equal factors are a plain scaling", 1.0, 4.0, 4.0, {4, 0, 0, 0, 4, 0, 0, 0, 1}},
  };
  for (const AxisScalingCase& c : cases) {
    // Starts at 1x1 so that the setter has to resize the matrix to 3x3.
    SMatrix m(1, 1);
    m.SetAxisScaling(c.angle, c.sx, c.sy);
    ASSERT_EQ(m.Rows(), 3u) << c.name;
    ASSERT_EQ(m.Columns(), 3u) << c.name;
    for (std::uint32_t i = 0; i < 9; ++i)
      EXPECT_NEAR(m.At(i / 3, i % 3), c.expected[i], 1e-12) << c.name << " element " << i;
  }
}

TEST(SMatrixAxisScaling, StretchesAlongTheTurnedAxis)
{
  SMatrix m;
  m.SetAxisScaling(kPi / 4, 2.0, 1.0);
  // (c, -s) at 45 degrees is (1, -1): it doubles; (s, c) = (1, 1) stays.
  EXPECT_EQ(Apply(m, SPoint(100, -100)), SPoint(200, -200));
  EXPECT_EQ(Apply(m, SPoint(100, 100)), SPoint(100, 100));
}
