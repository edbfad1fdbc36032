/*
 * Runs kShape::Exec_FormRowLayout against row key services built here from small integer-vector
 * functions. The fixture installs those services before each test and puts the previous ones back
 * afterwards, because they are shared by the whole process. The tests then apply row operations to
 * a plain box or to a fake form row and check position, row key, collapse mark, frame and
 * collected paths. Operation kinds are plain numbers: 3 removed, 5 inserted, 6 expanded, 7
 * collapsed, 8 resized.
 */
#include "core/base/StringHelpers.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/seams/RowKeyServices.h"
#include "shapes/shape/kShape.h"
#include "shapes/tests/FormRowLayoutCases.h"
#include "shapes/tests/ShapeFakes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
using Key = std::vector<int>;

// Row keys as the forms subsystem keeps them: dotted integers, compared and renumbered by its rules.
Key ParseKey(const std::string& text)
{
  Key key;
  if (text.empty())
    return key;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, '.'))
    key.push_back(AtoiClamped(field));
  // getline yields no field after a final dot, so the empty last element is added by hand: "2."
  // becomes 2, 0.
  if (text.back() == '.')
    key.push_back(0);
  return key;
}

std::string KeyText(const Key& key)
{
  std::string text;
  for (std::size_t i = 0; i < key.size(); ++i)
    text += (i == 0 ? "" : ".") + std::to_string(key[i]);
  return text;
}

// Compares at the first differing element: 1 when `a` comes first, 3 when it comes later. 2 means
// the keys are equal or one is a prefix of the other, so 2 against 2.3 gives 2. An empty key has
// no order and gives 0.
int Order(const Key& a, const Key& b)
{
  if (a.empty() || b.empty())
    return 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i])
      return a[i] < b[i] ? 1 : 3;
  return 2;
}

// The elements but the last of `a` equal those of `b` at the same places.
bool ParentsEqual(const Key& a, const Key& b)
{
  // `a` must not be empty and must not be longer than `b` by more than one element; Relation calls
  // this only after Order has ruled out empty keys and with `a` no longer than `b`.
  return std::equal(a.begin(), a.end() - 1, b.begin());
}

// 2 is the same key, 3 a sibling, 4 `a` inside `b`, 5 `b` inside `a`. 6 means `b` lies inside a
// sibling of `a`, as 3.1 does for 2. Other pairs give 1, and an empty key gives 0.
int Relation(const Key& a, const Key& b)
{
  const int order = Order(a, b);
  if (order == 0)
    return 0;
  if (a.size() == b.size())
    return order == 2 ? 2 : ParentsEqual(a, b) ? 3 : 1;
  if (a.size() > b.size())
    return order == 2 ? 4 : 1;
  return order == 2 ? 5 : ParentsEqual(a, b) ? 6 : 1;
}

std::string Renumber(int kind, const std::string& operationText, const std::string& keyText)
{
  const Key operation = ParseKey(operationText);
  Key key = ParseKey(keyText);
  const int order = Order(operation, key);
  const int relation = Relation(operation, key);
  if (order == 0 || relation == 0 || key.empty())
    return KeyText(key);
  const int step = kind == 3 ? -1 : kind == 5 ? 1 : 0;
  // An insertion also shifts the row that has the operation's key and the rows inside it, since
  // the new row takes that key. A removal shifts only later rows.
  const bool renumbers = (order == 1 && (kind == 3 || kind == 5)) || (order == 2 && kind == 5);
  if (!renumbers)
    return KeyText(key);
  // The element that changes is the one at the operation's level. For a sibling or the same row it
  // is the last; for a deeper key it is further left: removing "2" turns "3.1" into "2.1", and
  // inserting "2" turns "2.3" into "3.3".
  if ((order == 1 && relation == 3) || (order == 2 && relation == 2))
    key.back() += step;
  else if ((order == 1 && relation == 6) || (order == 2 && relation == 5))
    key[operation.size() - 1] += step;
  return KeyText(key);
}

// A form row item: a closed-figure shape whose figure is its row's frame.
class FakeFormRow : public kCfWrap {
public:
  explicit FakeFormRow(const SRect& frame) : kCfWrap(frame) {}
};

class kShapeFormRow : public ::testing::Test {
protected:
  // SetRowKeyServices hands back the services it replaces, which the destructor needs. The last
  // predicate accepts only FakeFormRow, so plain boxes never reach the frame fitting.
  kShapeFormRow()
      : m_previous(SetRowKeyServices(RowKeyServices{
            [](const std::string& text) { return KeyText(ParseKey(text)); },
            [](const std::string& a, const std::string& b) { return Order(ParseKey(a), ParseKey(b)); },
            [](const std::string& a, const std::string& b) { return Relation(ParseKey(a), ParseKey(b)); }, Renumber,
            [](const kShape& shape) { return dynamic_cast<const kCfWrap*>(&shape) != nullptr; },
            [](const kShape& shape) { return dynamic_cast<const FakeFormRow*>(&shape) != nullptr; }}))
  {
    layer.SetId(7);
  }
  ~kShapeFormRow() override { SetRowKeyServices(m_previous); }

  // An object of the row at y 1000.
  static std::unique_ptr<FakeBoxShape> Object(const char* key, const char* collapsedBy = "")
  {
    // y points up, so the bottom is the smaller value, 1000, under a top of 1100.
    auto shape = std::make_unique<FakeBoxShape>(SRect(0, 1100, 100, 1000));
    shape->SetId(12);
    shape->SetProperty(kShape::kPropRowPlacement, key);
    shape->SetProperty(kShape::kPropRowHidden, collapsedBy);
    return shape;
  }

  static std::int32_t Bottom(const kShape& shape) { return shape.Qry_Bounds().bottom; }

  kShape layer;
  kMultShapePath removed;

private:
  RowKeyServices m_previous;
};

// The operation is always on row "2" with an amount of 40, so an object moved up ends at 1040 and
// one moved down at 960.
TEST_F(kShapeFormRow, ObjectsMoveAndAreRenumberedOrCollectedByTheirKeys)
{
  for (const FormRowLayoutCase& c : kFormRowLayoutCases) {
    const std::unique_ptr<FakeBoxShape> shape = Object(c.key, c.collapsedBy);
    kMultShapePath paths;
    shape->Exec_FormRowLayout(c.kind, "2", nullptr, 40, &layer, &paths);
    EXPECT_EQ(Bottom(*shape), c.bottom) << c.name;
    EXPECT_EQ(shape->Qry_Property(kShape::kPropRowPlacement), c.newKey) << c.name;
    EXPECT_EQ(shape->Qry_Property(kShape::kPropRowHidden), c.newCollapsedBy) << c.name;
    // Stops the test on a wrong count, since the path is dereferenced next. Its ids 7 and 12 are
    // those of the fixture's layer and of the object.
    ASSERT_EQ(paths.Qry_Count(), c.removed ? 1u : 0u) << c.name;
    if (c.removed) {
      EXPECT_EQ(*paths.Qry_FirstPath(), (kMultShapePath::Path{7, 12})) << c.name;
    }
  }
}

TEST_F(kShapeFormRow, AFormRowCollapsedOnItsOwnRowStaysCollapsedWhenItsParentExpands)
{
  FakeFormRow row(SRect(0, 1100, 100, 1000));
  row.SetProperty(kShape::kPropRowPlacement, "2.3");
  row.SetProperty(kShape::kPropRowHidden, "2.3");
  // 1905 holds the height by which the row collapsed itself. Being above 0, it makes the expansion
  // of "2" put the row's own key "2.3" back instead of clearing the mark.
  row.SetPropertyInt(1905, 40);
  row.Exec_FormRowLayout(7, "2", nullptr, 40, &layer, &removed);
  EXPECT_EQ(row.Qry_Property(kShape::kPropRowHidden), "2");
  row.Exec_FormRowLayout(6, "2", nullptr, 40, &layer, &removed);
  EXPECT_EQ(row.Qry_Property(kShape::kPropRowHidden), "2.3");

  FakeFormRow expanded(SRect(0, 1100, 100, 1000));
  expanded.SetProperty(kShape::kPropRowPlacement, "2.3");
  expanded.SetProperty(kShape::kPropRowHidden, "2");
  expanded.Exec_FormRowLayout(6, "2", nullptr, 40, &layer, &removed);
  EXPECT_EQ(expanded.Qry_Property(kShape::kPropRowHidden), "") << "no collapsed height of its own";
}

TEST_F(kShapeFormRow, AFormRowsFrameFollowsChildRowsAndItsOwnRow)
{
  const struct {
    const char* name;
    int kind;
    const char* operation;
    std::int32_t bottom;  // of the frame 0..1000 of row "1", after an operation of 40
    // The height tells growth from a move: in the last case the bottom also rises to 40, but the
    // height stays 1000.
    std::int32_t height;
    const char* key;
  } cases[] = {
      {"a child row removed shrinks it", 3, "1.2", 40, 960, "1"},
      {"a child row inserted grows it", 5, "1.2", -40, 1040, "1"},
      {"its own row expanded grows it", 6, "1", -40, 1040, "1"},
      {"a child row expanded grows it", 6, "1.2", -40, 1040, "1"},
      {"its own row collapsed shrinks it", 7, "1", 40, 960, "1"},
      {"its own row resized grows it", 8, "1", -40, 1040, "1"},
      {"an earlier row removed moves it whole", 3, "0", 40, 1000, "0"},
  };
  for (const auto& c : cases) {
    FakeFormRow row(SRect(0, 1000, 500, 0));
    row.SetProperty(kShape::kPropRowPlacement, "1");
    row.Exec_FormRowLayout(c.kind, c.operation, nullptr, 40, &layer, &removed);
    const SRect frame = row.Qry_Figure()->Qry_BoundingRect();
    EXPECT_EQ(frame.bottom, c.bottom) << c.name;
    EXPECT_EQ(frame.top - frame.bottom, c.height) << c.name;
    EXPECT_EQ(row.Qry_Property(kShape::kPropRowPlacement), c.key) << c.name;
  }
}

TEST_F(kShapeFormRow, AnObjectWithoutARowKeyOrWithoutTheServicesStays)
{
  const std::unique_ptr<FakeBoxShape> keyless = Object("");
  keyless->Exec_FormRowLayout(3, "1", nullptr, 40, &layer, &removed);
  EXPECT_EQ(Bottom(*keyless), 1000);

  const std::unique_ptr<FakeBoxShape> keyed = Object("3");
  keyed->Exec_FormRowLayout(3, "", nullptr, 40, &layer, &removed);
  EXPECT_EQ(Bottom(*keyed), 1000);

  // With services in place this removal would move the object to 1040 and renumber it "2"; without
  // them the call returns before touching anything.
  SetRowKeyServices(RowKeyServices{});
  keyed->Exec_FormRowLayout(3, "2", nullptr, 40, &layer, &removed);
  EXPECT_EQ(Bottom(*keyed), 1000);
  EXPECT_EQ(keyed->Qry_Property(kShape::kPropRowPlacement), "3");
  EXPECT_EQ(removed.Qry_Count(), 0u);
}
}  // namespace
