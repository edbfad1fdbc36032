/*
 * Checks how a navigation item arranges and paints its members according to the role bits each one
 * carries. A test tags members through WithRoles, builds the item from them and then broadcasts a
 * width, draws it or draws its handles. Layout is checked on the members themselves, while caption
 * painting and highlighting are checked on the world copies, which carry the shortened mark and
 * the identifiers used there. The tip depends on that mark, so it is asked for after drawing.
 */
#include "shapes-symbols/symbol/kNavItem.h"

#include "geometry/figures/closed/cfRndRect.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes-symbols/symbol/tests/SymbolKindFixtures.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kBM.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace nav_item_test {
namespace {

using namespace symbol_fixtures;
using namespace symbol_kind_fixtures;
using Members = std::vector<std::unique_ptr<kShape>>;

// Passes ownership through, so a member can be built, tagged and stored in one expression. The
// roles travel as an ordinary integer property.
std::unique_ptr<kShape> WithRoles(std::unique_ptr<kShape> member, int roles)
{
  member->SetPropertyInt(kNavItem::kPropRoles, roles);
  return member;
}

// A rounded rectangle member whose figure spans from `left` to `right` and from 0 down to -20.
std::unique_ptr<kShape> RoundedFrame(std::int32_t left, std::int32_t right)
{
  // The centre comes from a whole-number division, so the ends are met exactly for even widths: 10
  // to 100 is 90 wide around 55.
  const std::int32_t width = right - left;
  return std::make_unique<kCfWrap>(std::make_unique<cfRndRect>(SPoint(left + width / 2, -10), width, 20, 4, 0.0));
}

SRect FigureBounds(const kShape& member)
{
  // Works for members that wrap a figure. The result is the bare figure, without the unit of
  // margin that Qry_Bounds adds, so the two must not be mixed in one comparison.
  return const_cast<kShape&>(member).Qry_AsCfWrap()->Qry_Figure()->Qry_BoundingRect();
}

kShape& MemberAt(kNavItem& item, std::size_t index)
{
  // Walks from the front, so the container need not offer random access. The index must be below
  // the member count, as nothing checks it here.
  auto it = item.Qry_Members().Qry_Members().begin();
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  return **it;
}

void Broadcast(kNavItem& item, const std::string& key, const std::string& data)
{
  kBroadcastResources resources;
  item.Ntfy_broadcast(key, data, resources);
}

TEST(kNavItemWidth, TheFrameStretchesWithEqualMarginsAndCarriesItsEdgesToTheMarker)
{
  // The right edge mirrors the left margin: 300 - 10 = 290. With a margin of 0 one unit is kept,
  // giving 299; the frame is then 299 wide around 149 and its figure ends at 149 + 149 = 298. The
  // marker follows the intended edge 299, not the drawn 298, hence the separate figureRight.
  const struct {
    const char* name;
    std::int32_t left;
    std::int32_t right;
    std::int32_t figureRight;
  } cases[] = {
      {"a left margin of 10", 10, 290, 290},
      // The rectangle keeps its centre on a whole unit: an odd width loses its last unit.
      {"no left margin keeps one unit", 0, 299, 298},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Members members;
    members.push_back(WithRoles(RoundedFrame(c.left, 100), kNavItem::kRoleFrame));
    members.push_back(WithRoles(std::make_unique<kCfWrap>(SPoint(20, -5), 8, 8), kNavItem::kRoleTopRight));
    kNavItem item(members);
    Broadcast(item, "NAVWIDTH", "300");
    EXPECT_EQ(FigureBounds(MemberAt(item, 0)), SRect(c.left, 0, c.figureRight, -20));
    // The marker's bounds (its figure and a unit of margin) end at the frame's edge plus one.
    EXPECT_EQ(MemberAt(item, 1).Qry_Bounds().right, c.right + 1);
    // The marker is carried to the frame's top as well, which is 0, plus its unit of margin.
    EXPECT_EQ(MemberAt(item, 1).Qry_Bounds().top, 1);
  }
}

TEST(kNavItemWidth, CaptionsEndShortOfTheWidthAndCentredMembersStayInside)
{
  Members members;
  members.push_back(WithRoles(std::make_unique<kCfWrap>(SPoint(40, -10), 40, 10), kNavItem::kRoleCaption));
  // Bounds 40 and 296 wide (the figure and a unit of margin each side).
  members.push_back(WithRoles(std::make_unique<kCfWrap>(SPoint(0, -30), 38, 10), kNavItem::kRoleCentred));
  members.push_back(WithRoles(std::make_unique<kCfWrap>(SPoint(0, -50), 294, 10), kNavItem::kRoleCentred));
  // A frame bit on a plain rectangle stretches nothing.
  members.push_back(WithRoles(std::make_unique<kCfWrap>(SPoint(40, -70), 40, 10), kNavItem::kRoleFrame));
  kNavItem item(members);
  Broadcast(item, "NAVWIDTH", "300");
  // The caption keeps its left edge at 20 and grows to 274, which is 26 short of the width.
  EXPECT_EQ(FigureBounds(MemberAt(item, 0)), SRect(20, -5, 274, -15));
  // Centring goes by the bounds: (300 - 40) / 2 = 130. A wide member is held at 4 instead.
  EXPECT_EQ(MemberAt(item, 1).Qry_Bounds().left, 130);
  EXPECT_EQ(MemberAt(item, 2).Qry_Bounds().left, 4) << "(300 - 296) / 2 is 2, below 4";
  EXPECT_EQ(FigureBounds(MemberAt(item, 3)), SRect(20, -65, 60, -75));
}

TEST(kNavItemWidth, OnlyTheExactKeywordLaysOut)
{
  Members members;
  members.push_back(WithRoles(RoundedFrame(10, 100), kNavItem::kRoleFrame));
  kNavItem item(members);
  Broadcast(item, "navwidth", "300");
  EXPECT_EQ(FigureBounds(MemberAt(item, 0)), SRect(10, 0, 100, -20));
  // The same item then reacts to the exact keyword, which proves that the first broadcast failed
  // on its letter case and not on the setup.
  Broadcast(item, "NAVWIDTH", "300");
  EXPECT_EQ(FigureBounds(MemberAt(item, 0)), SRect(10, 0, 290, -20));
}

TEST(kNavItemPaint, AStatePictureFollowsTheItemsStateWhereItWas)
{
  WhitePicture picture;
  Members members;
  auto box = std::make_unique<kBM>();
  box->Exec_AdoptFigure(std::make_unique<cfRect>(SPoint(50, 50), 10, 10, 0.0));
  members.push_back(WithRoles(std::move(box), kNavItem::kRoleStatePicture));
  kNavItem item(members);
  // Taken before the first drawing, because a picture swapped for another state could otherwise
  // shift without notice.
  const SPoint centre = MemberAt(item, 0).Qry_Bounds().Qry_Center();
  item.SetPropertyInt(kNavItem::kPropState, 1);
  item.Draw(picture.dc);
  // Drawing is what hands the item's state down to the picture member. The integer reads back as
  // text.
  EXPECT_EQ(MemberAt(item, 0).Qry_Property(kNavItem::kPropState), "1");
  EXPECT_EQ(MemberAt(item, 0).Qry_Bounds().Qry_Center(), centre);
  // Going back to 0 shows that the picture follows in both directions and is not set just once.
  item.SetPropertyInt(kNavItem::kPropState, 0);
  item.Draw(picture.dc);
  EXPECT_EQ(MemberAt(item, 0).Qry_Property(kNavItem::kPropState), "0");
  EXPECT_FALSE(item.Qry_PaintedExtent().IsNull());
}

TEST(kNavItemPaint, ACaptionThatDoesNotFitIsShortenedAndOffersItsWholeTextAsATip)
{
  const struct {
    const char* name;
    std::string caption;
    bool tip;
  } cases[] = {
      {"a caption too long for its box", "A caption far too long for forty units", true},
      {"a caption that fits", "A", false},
      {"an empty caption", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WhitePicture picture;
    Members members;
    members.push_back(WithRoles(Labelled(SPoint(100, 100), 38, 18, c.caption), kNavItem::kRoleCaption));
    kNavItem item(members);
    // The shortened mark is set on the world copy, not on the stored member. The reference is used
    // again after drawing, so it relies on the copy not being rebuilt in between.
    const kShape& copy = *item.Qry_WorldCopyMembers().Qry_Members().front();
    // A stale mark of an earlier paint goes when the caption fits.
    const_cast<kShape&>(copy).SetEditState(c.caption.empty() ? 0 : kNavItem::kCaptionShortened);
    item.Draw(picture.dc);
    EXPECT_EQ(copy.Qry_StateFlag(kNavItem::kCaptionShortened) != 0, c.tip);
    EXPECT_EQ(picture.AllWhite(), c.caption.empty()) << "an empty caption is not painted";
    // Must follow Draw, which decides whether the caption was shortened. A caption that fits
    // yields no tip at all.
    const std::unique_ptr<kIconToolTip> tip = item.Qry_ToolTip();
    ASSERT_EQ(tip != nullptr, c.tip);
    if (c.tip) {
      EXPECT_EQ(tip->text, c.caption);
      EXPECT_EQ(tip->rect, copy.Qry_Bounds());
      EXPECT_EQ(tip->id, copy.Qry_Id());
    }
  }
}

TEST(kNavItemPaint, TheItemsOwnLabelIsNeverPainted)
{
  WhitePicture picture;
  Members members;
  members.push_back(WithRoles(Labelled(SPoint(100, 100), 38, 18, ""), kNavItem::kRoleCaption));
  kNavItem item(members);
  LOGFONT font{};
  font.lfHeight = 12;
  // The member's caption is empty, so any pixel that is not white could come from the item's own
  // label alone.
  item.Qry_Style().SetTextStyle(font, 1, 1, viColor(0x000000), viColor(viColor::kTransparent), 0)->SetText("Own");
  item.Draw(picture.dc);
  EXPECT_TRUE(picture.AllWhite());
}

TEST(kNavItemHandles, TheNamedMemberIsHighlightedInTheSelectionColour)
{
  // One pixel on the outline must be blue and one inside must stay white, so the highlight is a
  // frame and not a fill. The rectangles are 40 wide around 100, so their edge is at 80. The
  // picture is 38 wide and ends at 81; its frame lies one unit outside, again at 80.
  const struct {
    const char* name;
    // A factory instead of a finished member, because a unique_ptr in these const rows could not
    // be moved out.
    std::function<std::unique_ptr<kShape>()> make;
    bool laidOut;
    SPoint onFrame;
    SPoint inside;
  } cases[] = {
      // The text's box (70, 60)-(130, 40) is widened to (69, 60)-(132, 40).
      {"a laid-out text", [] { return Labelled(SPoint(100, 50), 38, 18, "Label"); }, true, SPoint(69, 50),
       SPoint(100, 55)},
      {"a picture",
       [] {
         auto box = std::make_unique<kBM>();
         box->Exec_AdoptFigure(std::make_unique<cfRect>(SPoint(100, 50), 38, 18, 0.0));
         return std::unique_ptr<kShape>(std::move(box));
       },
       false, SPoint(80, 50), SPoint(100, 50)},
      {"a rectangle", [] { return std::make_unique<kCfWrap>(SPoint(100, 50), 40, 20); }, false, SPoint(80, 50),
       SPoint(100, 50)},
      {"a rounded rectangle",
       [] { return std::make_unique<kCfWrap>(std::make_unique<cfRndRect>(SPoint(100, 50), 40, 20, 6, 0.0)); }, false,
       SPoint(80, 50), SPoint(100, 50)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WhitePicture picture;
    Members members;
    members.push_back(c.make());
    kNavItem item(members);
    const kShape& copy = *item.Qry_WorldCopyMembers().Qry_Members().front();
    if (c.laidOut)
      LayOut(const_cast<kShape&>(copy), SRect(70, 60, 130, 40));
    // The highlight names a member by the identifier of its world copy.
    item.SetPropertyInt(kNavItem::kPropHighlight, static_cast<int>(copy.Qry_Id()));
    item.Draw_Handles(picture.dc);
    EXPECT_EQ(picture.Pixel(c.onFrame.x, c.onFrame.y), kBlue);
    EXPECT_EQ(picture.Pixel(c.inside.x, c.inside.y), kWhite);

    // A second canvas, since the first already has blue pixels and could not show that nothing was
    // drawn.
    WhitePicture other;
    item.SetPropertyInt(kNavItem::kPropHighlight, 99);
    item.Draw_Handles(other.dc);
    EXPECT_TRUE(other.AllWhite()) << "an unknown identifier highlights nothing";
  }
}
}  // namespace
}  // namespace nav_item_test
