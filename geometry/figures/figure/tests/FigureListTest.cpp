/*
 * Checks the functions that treat a list of figures as one: copying, bounds, distance, hit test
 * and storage. Real lines serve where geometry or loading matters, and a stub with a chosen
 * rectangle where only bounds or a failed copy do. The storage tests write to memory, look at the
 * leading bytes and read them back.
 */
#include "geometry/figures/figure/FigureList.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/FigureChecks.h"

#include <gtest/gtest.h>
#include <limits>

namespace FigureListTests {
namespace {
// A figure that cannot be copied, at a fixed rectangle.
class Uncopyable : public kFigure {
public:
  // Clone is not overridden, so the null of kFigure is what makes this figure impossible to copy.
  explicit Uncopyable(const SRect& box) : m_box(box) {}
  SRect Qry_BoundingRect() const override { return m_box; }

private:
  SRect m_box;
};

FigureList Lines(std::initializer_list<std::pair<SPoint, SPoint>> ends)
{
  FigureList list;
  for (const auto& [start, end] : ends)
    list.push_back(std::make_unique<olLn>(start, end));
  return list;
}

TEST(FigureList, CopySkipsFiguresThatCannotBeCloned)
{
  FigureList source = Lines({{SPoint(0, 0), SPoint(10, 0)}});
  source.push_back(std::make_unique<Uncopyable>(SRect(0, 5, 5, 0)));
  source.push_back(std::make_unique<olLn>(SPoint(0, 0), SPoint(0, 20)));
  // Starts with a line of its own to show that copying replaces the contents.
  FigureList target = Lines({{SPoint(7, 7), SPoint(8, 8)}});
  CopyFigureList(target, source);
  ASSERT_EQ(target.size(), 2u);
  EXPECT_NE(target[0].get(), source[0].get());
  // The source's third figure lands at index 1, as the skipped one leaves no gap.
  EXPECT_EQ(dynamic_cast<const olLn&>(*target[1]).Qry_End(), SPoint(0, 20));
}

TEST(FigureList, BoundsSkipAllZeroRectangles)
{
  FigureList list;
  list.push_back(std::make_unique<Uncopyable>(SRect()));
  list.push_back(std::make_unique<Uncopyable>(SRect(10, 30, 20, 15)));
  list.push_back(std::make_unique<Uncopyable>(SRect(-5, 20, 12, 18)));
  // Left is the lesser of 10 and -5, top the greater of 30 and 20. Had the zero rectangle counted,
  // bottom would be 0 instead of 15.
  EXPECT_EQ(FigureListBounds(list), SRect(-5, 30, 20, 15));
  FigureList zeros;
  zeros.push_back(std::make_unique<Uncopyable>(SRect()));
  EXPECT_EQ(FigureListBounds(zeros), SRect());
}

TEST(FigureList, DistanceIsTheNearestFiguresAndLargestWhenEmpty)
{
  EXPECT_EQ(FigureListDistance(FigureList(), SPoint(1, 1)), std::numeric_limits<double>::max());
  const FigureList list = Lines({{SPoint(0, 0), SPoint(100, 0)}, {SPoint(0, 50), SPoint(100, 50)}});
  // The point is 40 from the lower line and 10 from the upper.
  EXPECT_DOUBLE_EQ(FigureListDistance(list, SPoint(50, 40)), 10.0);
  EXPECT_TRUE(FigureListHitTest(list, SPoint(50, 41), 10.0));
  // Halfway between the lines, 25 from each and so beyond the tolerance of 10.
  EXPECT_FALSE(FigureListHitTest(list, SPoint(50, 25), 10.0));
}

TEST(FigureList, StoredFormIsASchemaByteAndTheCountedObjects)
{
  FigureList list = Lines({{SPoint(0, 0), SPoint(10, 0)}, {SPoint(3, 3), SPoint(4, 4)}});
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    SerializeFigureList(ar, list);
    // Closing flushes the archive, so the file holds all bytes before they are read below.
    ar.Close();
  }
  const std::vector<BYTE> bytes(file.Data(), file.Data() + file.GetLength());
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);  // the count
  EXPECT_EQ(bytes[2], 0);

  // Loading replaces what the list held.
  FigureList loaded = Lines({{SPoint(9, 9), SPoint(1, 1)}});
  CMemFile in(bytes.data(), bytes.size());
  CArchive ar(&in, CArchive::load);
  SerializeFigureList(ar, loaded);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(dynamic_cast<const olLn&>(*loaded[1]).Qry_Start(), SPoint(3, 3));
}

TEST(FigureList, CountBeyondTheRemainingBytesIsRefused)
{
  // Schema byte 1, then a count of 65534 with its low byte first, and no bytes left for the
  // objects.
  const std::vector<BYTE> bytes{1, 0xFE, 0xFF};
  FigureList loaded;
  CMemFile in(bytes.data(), bytes.size());
  CArchive ar(&in, CArchive::load);
  EXPECT_ANY_THROW(SerializeFigureList(ar, loaded));
  EXPECT_TRUE(loaded.empty());
}
}  // namespace
}  // namespace FigureListTests
