/*
 * Exercises the shapes of a slide: lookup by name or index, boxes, stacking order, names and tags.
 * Most tests work on slide 2 of the fixture, which starts with the one shape "Box" of id 4, so the
 * expected ids, counts and orders follow from that. Boxes are given in points and stored as whole
 * EMU. Edits that matter to the file are saved and checked on the reopened presentation.
 */
#include "office/presentation/Shapes.h"

#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/Slide.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <functional>
#include <gtest/gtest.h>

namespace office {
namespace {

using ShapesTest = testing::TwoSlideTest;

// Lists the names from back to front; shape indexes start at 1, so the count itself is the last
// valid index.
std::vector<std::string> ShapeNames(Slide& slide)
{
  std::vector<std::string> names;
  auto shapes = slide.GetShapes();
  for (int i = 1; i <= shapes.Count(); ++i)
    names.push_back(shapes.Item(i).Name());
  return names;
}

TEST_F(ShapesTest, ListsNamesIdsTypesAndBoxes)
{
  const auto presentation = OpenFixture();
  auto body = presentation->GetSlides().Item(2).GetShapes().Item("Box");
  EXPECT_EQ(body.Id(), 4u);
  EXPECT_EQ(body.Type(), ShapeType::AutoShape);
  EXPECT_TRUE(body.HasTextFrame());
  // EMU / 12700: 914400 is 72 points.
  EXPECT_EQ(body.Box(), (ShapeBox{72, 72, 144, 72}));
  EXPECT_EQ(presentation->GetSlides().Item(1).GetShapes().Item(1).Type(), ShapeType::Placeholder);
}

TEST_F(ShapesTest, APlaceholderWithoutABoxTakesItsLayoutsThenItsMasters)
{
  auto presentation = OpenFixture();
  auto title = presentation->GetSlides().Item(1).GetShapes().Item("Title 1");
  // The slide gives no box for this title, so the values come from the layout.
  EXPECT_EQ(title.Box(), (ShapeBox{54, 167.75, 612, 115.75}));

  // Edits the layout part beneath the open presentation. `title` was fetched before the edit and
  // must still see it, so its box has to be worked out at each call.
  auto& package = presentation->GetPackage();
  const std::string layout = "/ppt/slideLayouts/slideLayout1.xml";
  // This is a copy of the text, so the change has no effect until the part is set again.
  auto xml = package.Part(layout);
  const auto from = xml.find("<a:xfrm>");
  // Removes everything from the opening tag through the closing one; 9 is the length of
  // "</a:xfrm>".
  xml.erase(from, xml.find("</a:xfrm>") + 9 - from);
  package.SetPart(layout, xml, package.Types().TypeOf(layout));
  // With the layout's box gone, the master's applies. Its top is written as a division because
  // 274638 EMU is not a round number of points, about 21.625.
  EXPECT_EQ(title.Box(), (ShapeBox{36, 274638 / 12700.0, 648, 90}));
}

TEST_F(ShapesTest, SettingABoxStoresWholeEmuAndRoundTrips)
{
  auto presentation = OpenFixture();
  presentation->GetSlides().Item(1).GetShapes().Item("Title 1").SetBox({10.5, 20, 30.25, 40});
  auto added = presentation->GetSlides().Item(2).GetShapes().AddShape(1, {1, 2, 3, 4});
  // One above the slide's highest id, which is 4.
  EXPECT_EQ(added.Id(), 5u);
  const auto reopened = SavedAndReopened(*presentation);
  auto title = reopened->GetSlides().Item(1).GetShapes().Item("Title 1");
  EXPECT_EQ(title.Box(), (ShapeBox{10.5, 20, 30.25, 40}));
  // 10.5 * 12700 = 133350, a whole number, which is why the box comes back exactly.
  EXPECT_STREQ(title.Element().select_node(".//a:off").node().attribute("x").value(), "133350");
  auto shapes = reopened->GetSlides().Item(2).GetShapes();
  ASSERT_EQ(shapes.Count(), 2);
  EXPECT_EQ(shapes.Item(2).Id(), 5u);
  EXPECT_EQ(shapes.Item(2).Box(), (ShapeBox{1, 2, 3, 4}));
  EXPECT_EQ(shapes.Item(2).Type(), ShapeType::AutoShape);
}

// The commands are 0 to the front, 1 to the back, 2 one step forward and 3 one step backward;
// `order` lists the names from back to front.
struct ZOrderCase {
  const char* label;
  const char* shape;
  int command;
  std::vector<std::string> order;
};

// The fixture already derives from the test class, so the parameter comes from the interface
// alone; TestWithParam would bring in a second test base.
class ZOrders : public ShapesTest, public ::testing::WithParamInterface<ZOrderCase> {};

TEST_P(ZOrders, MoveAmongTheShapes)
{
  auto presentation = OpenFixture();
  auto& slide = presentation->GetSlides().Item(2);
  // New shapes go to the front, so each case starts from Box, Middle, Front.
  slide.GetShapes().AddShape(1, {}).SetName("Middle");
  slide.GetShapes().AddShape(1, {}).SetName("Front");
  slide.GetShapes().Item(GetParam().shape).ZOrder(GetParam().command);
  EXPECT_EQ(ShapeNames(slide), GetParam().order);
}

// Moving "Front" backward swaps it with "Middle" and gives Box, Front, Middle. The last two cases
// move a shape that is already at the end it is sent to, and the order must stay.
INSTANTIATE_TEST_SUITE_P(Shapes, ZOrders,
                         ::testing::Values(ZOrderCase{"ToFront", "Box", 0, {"Middle", "Front", "Box"}},
                                           ZOrderCase{"ToBack", "Front", 1, {"Front", "Box", "Middle"}},
                                           ZOrderCase{"Forward", "Box", 2, {"Middle", "Box", "Front"}},
                                           ZOrderCase{"Backward", "Front", 3, {"Box", "Front", "Middle"}},
                                           ZOrderCase{"BackAtTheBack", "Box", 1, {"Box", "Middle", "Front"}},
                                           ZOrderCase{"ForwardAtTheFront", "Front", 2, {"Box", "Middle", "Front"}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ShapesTest, TheFirstShapeOfANameWins)
{
  auto presentation = OpenFixture();
  auto shapes = presentation->GetSlides().Item(2).GetShapes();
  shapes.AddShape(1, {}).SetName("Box");
  // Both shapes are now called "Box", so the id tells them apart: 4 is the older one, further
  // back.
  EXPECT_EQ(presentation->GetSlides().Item(2).GetShapes().Item("Box").Id(), 4u);
}

struct MissingCase {
  const char* label;
  std::function<void(Shapes&)> action;
};

class MissingShapes : public ShapesTest, public ::testing::WithParamInterface<MissingCase> {};

// The count is checked as well, because adding a shape of an unknown type must throw without
// leaving anything on the slide.
TEST_P(MissingShapes, Throw)
{
  auto presentation = OpenFixture();
  auto shapes = presentation->GetSlides().Item(2).GetShapes();
  EXPECT_THROW(GetParam().action(shapes), PackageError);
  EXPECT_EQ(shapes.Count(), 1);
}

// With one shape on the slide, 0 and 2 are the nearest indexes on either side of the valid one.
INSTANTIATE_TEST_SUITE_P(Shapes, MissingShapes,
                         ::testing::Values(MissingCase{"Name", [](Shapes& shapes) { shapes.Item("missing"); }},
                                           MissingCase{"IndexZero", [](Shapes& shapes) { shapes.Item(0); }},
                                           MissingCase{"IndexPastTheEnd", [](Shapes& shapes) { shapes.Item(2); }},
                                           MissingCase{"UnknownType", [](Shapes& shapes) { shapes.AddShape(99, {}); }}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ShapesTest, RenamesAndTagsRoundTripAndDuplicatesKeepTheirOwn)
{
  auto presentation = OpenFixture();
  auto box = presentation->GetSlides().Item(2).GetShapes().Item("Box");
  box.SetName("Renamed");
  box.GetTags().Add("hotspot", "1");
  // Duplicated after tagging, so the copy starts with the value "1". Adding the same name in
  // another case then replaces that value on the copy, and the original must keep its own.
  auto& copy = presentation->GetSlides().Duplicate(2);
  copy.GetShapes().Item("Renamed").GetTags().Add("HOTSPOT", "2");

  const auto reopened = SavedAndReopened(*presentation);
  auto original = reopened->GetSlides().Item(2).GetShapes().Item("Renamed");
  auto copied = reopened->GetSlides().Item(3).GetShapes().Item("Renamed");
  // Shape ids need to be unique within a slide only, so the copy may keep them.
  EXPECT_EQ(copied.Id(), original.Id());
  EXPECT_EQ(original.GetTags().Item("HotSpot"), "1");
  EXPECT_EQ(copied.GetTags().Item("HotSpot"), "2");
  EXPECT_EQ(original.GetTags().Name(1), "HOTSPOT");
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{});
}

}  // namespace
}  // namespace office
