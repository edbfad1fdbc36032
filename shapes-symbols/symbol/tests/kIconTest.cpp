/*
 * Checks the icon and navigation item symbols by comparing them with a plain symbol or shape built
 * in the same test, so that only their differences are spelled out. The first tests cover the
 * stored bytes, copying and the attribute list. The last two paint an icon's handles into a white
 * picture and read single pixels back. There the label must be laid out before the handles are
 * drawn, because nothing in these tests paints the text first.
 */
#include "shapes-symbols/symbol/kIcon.h"

#include "core/tables/PropertyTables.h"
#include "shapes-symbols/symbol/kNavItem.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes-symbols/symbol/tests/SymbolKindFixtures.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace icon_test {
namespace {

using namespace symbol_fixtures;
using namespace symbol_kind_fixtures;

TEST(kIcon, BothKindsStoreASchemaByteBeforeTheSymbolAndReadItBack)
{
  std::vector<std::unique_ptr<kShape>> iconMembers = TwoRectangles();
  std::vector<std::unique_ptr<kShape>> itemMembers = TwoRectangles();
  kIcon icon(iconMembers);
  kNavItem item(itemMembers);
  std::vector<std::unique_ptr<kShape>> plainMembers = TwoRectangles();
  kRSymb plain(plainMembers);
  const Bytes symbol = Store([&](CArchive& ar) { plain.Serialize(ar); });
  // The casts give both pointers one type, which the braced list needs to be deduced.
  for (kRSymb* shape : {static_cast<kRSymb*>(&icon), static_cast<kRSymb*>(&item)}) {
    SCOPED_TRACE(shape->GetRuntimeClass()->m_lpszClassName);
    const Bytes stored = Store([&](CArchive& ar) { shape->Serialize(ar); });
    EXPECT_EQ(stored, Concat({Bytes{1}, symbol}));
    // The schema byte is read without a check.
    const std::unique_ptr<CObject> loaded(shape->GetRuntimeClass()->CreateObject());
    auto* read = dynamic_cast<kRSymb*>(loaded.get());
    ASSERT_NE(read, nullptr);
    Bytes other = stored;
    // Any value but 1 would do here: 7 must load just as well, so a check added to the reader
    // fails this test.
    other[0] = 7;
    EXPECT_EQ(Load(other, [&](CArchive& ar) { read->Serialize(ar); }), 0u);
    // The object came empty from CreateObject, so both members can only come from the bytes.
    EXPECT_EQ(read->Qry_Members().Qry_Count(), 2u);
    EXPECT_EQ(read->Qry_Bounds(), SRect(-20, 10, 120, -10));
  }
}

TEST(kIcon, NeitherKindTurnsAndBothCopyAsPlainSymbols)
{
  std::vector<std::unique_ptr<kShape>> iconMembers = TwoRectangles();
  std::vector<std::unique_ptr<kShape>> itemMembers = TwoRectangles();
  const kIcon icon(iconMembers);
  const kNavItem item(itemMembers);
  for (const kRSymb* shape : {static_cast<const kRSymb*>(&icon), static_cast<const kRSymb*>(&item)}) {
    SCOPED_TRACE(shape->GetRuntimeClass()->m_lpszClassName);
    EXPECT_FALSE(shape->Qry_RotateEnabled());
    const std::unique_ptr<kShape> clone = shape->Clone();
    ASSERT_NE(clone, nullptr);
    // Clone gives up the derived class, so code holding a copy can't cast it back to the icon or
    // item.
    EXPECT_EQ(std::string(clone->GetRuntimeClass()->m_lpszClassName), "kRSymb");
    EXPECT_EQ(clone->Qry_Bounds(), shape->Qry_Bounds());
  }
}

TEST(kIcon, OffersTheShapesAttributesAndSixOfItsOwn)
{
  std::vector<std::unique_ptr<kShape>> members = TwoRectangles();
  const kIcon icon(members);
  const kShape plain;
  std::vector<WORD> expected;
  std::vector<ShapeFlagRow> expectedFlags;
  plain.Qry_AttribIds("Layer 1", expected, expectedFlags);
  // The vectors are compared whole, so the order counts too: the shape's own ids first, then these
  // six.
  expected.insert(expected.end(), {7, 29, 23, 24, 25, 11});
  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> flags;
  icon.Qry_AttribIds("Layer 1", properties, flags);
  EXPECT_EQ(properties, expected);
  EXPECT_EQ(flags.size(), expectedFlags.size());
}

TEST(kIcon, SelectedItShowsAnInvertedYellowBoxBehindItsTextAndABlueFrameAroundItsPicture)
{
  WhitePicture picture;
  std::vector<std::unique_ptr<kShape>> members;
  // The label's member spans (80, 60)-(120, 40); its text is laid out 60 wide and 20 deep.
  members.push_back(Labelled(SPoint(100, 50), 38, 18, "Label"));
  // The picture spans (80, 160)-(120, 140).
  members.push_back(std::make_unique<kCfWrap>(SPoint(100, 150), 38, 18));
  kIcon icon(members);
  const auto& copies = icon.Qry_WorldCopyMembers().Qry_Members();
  ASSERT_EQ(copies.size(), 2u);
  // The layout goes on the world copy, since that is the member the handles are drawn from.
  LayOut(*copies.front(), SRect(70, 60, 130, 40));
  icon.Draw_Handles(picture.dc);

  // The box runs from 80 - 10 - 2 to 120 + 10 + 2 and from 60 down to 40: yellow, inverted to blue.
  EXPECT_EQ(picture.Pixel(72, 50), kBlue);
  EXPECT_EQ(picture.Pixel(128, 45), kBlue);
  EXPECT_EQ(picture.Pixel(66, 50), kWhite);
  EXPECT_EQ(picture.Pixel(134, 50), kWhite);
  // The picture's frame is blue, its inside left as it was.
  EXPECT_EQ(picture.Pixel(80, 150), kBlue);
  EXPECT_EQ(picture.Pixel(100, 160), kBlue);
  EXPECT_EQ(picture.Pixel(100, 150), kWhite);
}

TEST(kIcon, ATextNotYetLaidOutGetsNoBox)
{
  WhitePicture picture;
  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(Labelled(SPoint(100, 50), 38, 18, "Label"));
  kIcon icon(members);
  icon.Draw_Handles(picture.dc);
  // The whole picture is compared, so a frame around the label's member would fail here as well.
  EXPECT_TRUE(picture.AllWhite());
}
}  // namespace
}  // namespace icon_test
