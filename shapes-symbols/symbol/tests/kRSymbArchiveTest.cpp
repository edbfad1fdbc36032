/*
 * Pins down the byte format of a symbol and what loading rebuilds from it. Expected streams are
 * put together from separately stored parts, the plain shape, the members and the transform, so a
 * test can change one part and leave the others valid. After a load the tests look at bounds and
 * world copies as well as fields, because these are recalculated from the transform and not read.
 * Most start from MovedSymbol, whose offset makes a lost transform visible.
 */
#include "afx/CArchiveException.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rsymb_archive_test {
using namespace symbol_fixtures;

// A default shape stands in for the base part of the symbol. That holds while a test leaves the
// symbol's inherited shape data at its defaults.
Bytes PlainShapePart()
{
  kShape plain;
  return Store([&](CArchive& ar) { plain.Serialize(ar); });
}

Bytes MembersOf(const kRSymb& symbol)
{
  kShapeColl copy;
  // Serialize needs a collection it may change, and the symbol offers a const one here, so a copy
  // is stored.
  copy.CopyFrom(symbol.Qry_Members());
  return Store([&](CArchive& ar) { copy.Serialize(ar); });
}

// A symbol of the two rectangles moved by (1000, 500).
std::unique_ptr<kRSymb> MovedSymbol()
{
  auto symbol = TwoRectangleSymbol();
  // The offset goes into the transform. The bounds (-20, 10, 120, -10) become (980, 510, 1120,
  // 490), the values expected after loading.
  symbol->Exec_Offset(SPoint(1000, 500));
  return symbol;
}

// The number left counts the bytes that remain unread, which shows whether a schema took the text
// position.
struct LoadCase {
  const char* name;
  BYTE schema;
  Bytes tail;  // after the transform
  BYTE position;
  std::size_t left;
};

TEST(kRSymbArchiveTest, StoresSchemaThreeAndReadsEveryOlderSchema)
{
  auto symbol = MovedSymbol();
  symbol->SetTextPosition(2);
  SMatrix moved = Identity();
  moved.SetTranslation(1000, 500);
  // The part common to all three schemas; the schema byte goes before it and the text position,
  // where there is one, after it.
  const Bytes body = Concat({PlainShapePart(), MembersOf(*symbol), TransformBytes(moved)});
  const Bytes stored = Store([&](CArchive& ar) { symbol->Serialize(ar); });
  EXPECT_EQ(stored, Concat({Bytes{3}, body, Bytes{2}}));

  // Schema 1 ends with the transform, so the extra byte stays unread and the position remains 0.
  // The other rows consume theirs.
  const std::vector<LoadCase> cases = {
      {"schema 1 has no text position and leaves the byte", 1, Bytes{2}, 0, 1},
      {"schema 2 reads the text position", 2, Bytes{2}, 2, 0},
      {"schema 3 reads the text position", 3, Bytes{3}, 3, 0},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    kRSymb loaded;
    EXPECT_EQ(Load(Concat({Bytes{c.schema}, body, c.tail}), [&](CArchive& ar) { loaded.Serialize(ar); }), c.left);
    EXPECT_EQ(loaded.Qry_TextPosition(), c.position);
    EXPECT_EQ(loaded.Qry_Members().Qry_Count(), 2u);
    // Recalculated on load: the world copy stands where the transform puts the members.
    EXPECT_EQ(loaded.Qry_WorldCopyMembers().Qry_Count(), 2u);
    EXPECT_EQ(loaded.Qry_Bounds(), SRect(980, 510, 1120, 490));
  }
}

TEST(kRSymbArchiveTest, AStoredTransformWithoutElementsKeepsTheMatrix)
{
  auto source = MovedSymbol();
  // The transform reads as a leading 1, then 3 rows, 3 columns and 0 elements, each in two bytes
  // with the low byte first. The last byte is the text position, which must still be found after
  // the empty matrix.
  const Bytes bytes = Concat({Bytes{3}, PlainShapePart(), MembersOf(*source), Bytes{1, 3, 0, 3, 0, 0, 0}, Bytes{1}});
  // A symbol placed at (1000, 500) already reads it.
  auto loaded = MovedSymbol();
  // Loading into a new symbol could not tell a kept matrix from a reset one, so the target already
  // stands at (1000, 500).
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded->Serialize(ar); }), 0u);
  EXPECT_EQ(loaded->Qry_Transform().At(2, 0), 1000.0);
  EXPECT_EQ(loaded->Qry_Transform().At(2, 1), 500.0);
  EXPECT_EQ(loaded->Qry_TextPosition(), 1);
  EXPECT_EQ(loaded->Qry_Bounds(), SRect(980, 510, 1120, 490));
}

TEST(kRSymbArchiveTest, MalformedTransformsRaiseTheArchiveException)
{
  auto source = MovedSymbol();
  const Bytes head = Concat({Bytes{3}, PlainShapePart(), MembersOf(*source)});
  const Bytes full = TransformBytes(source->Qry_Transform());
  struct Case {
    const char* name;
    Bytes transform;
    CArchiveException::Cause cause;
  };
  // An element takes 8 bytes, so 32 bytes are four of them. The count 0xFE01 = 65025 equals 255 x
  // 255 and passes the product check, so it has to fail for lack of bytes. The two rows with 32
  // bytes have all the elements they announce, so their failure comes from the shape of the matrix
  // and not from the end of the data.
  const std::vector<Case> cases = {
      {"cut inside the elements", Bytes(full.begin(), full.end() - 5), CArchiveException::endOfFile},
      {"nine elements announced, none there", Bytes{1, 3, 0, 3, 0, 9, 0}, CArchiveException::endOfFile},
      {"a count longer than the bytes left", Bytes{1, 0xFF, 0, 0xFF, 0, 0x01, 0xFE}, CArchiveException::endOfFile},
      {"a count that is not rows x columns", Concat({Bytes{1, 3, 0, 3, 0, 4, 0}, Bytes(32, 0)}),
       CArchiveException::genericException},
      {"a placement that is not 3 x 3", Concat({Bytes{1, 2, 0, 2, 0, 4, 0}, Bytes(32, 0), Bytes{0}}),
       CArchiveException::genericException},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kRSymb loaded;
    EXPECT_EQ(CauseOf([&] {
                Load(Concat({head, c.transform}), [&](CArchive& ar) { loaded.Serialize(ar); });
              }),
              c.cause);
  }
}

TEST(kRSymbArchiveTest, TheArchivesDocumentIsGivenBackAfterTheMembersAlsoWhenTheyFail)
{
  auto source = MovedSymbol();
  // Just its address matters, as a marker to recognise the pointer by.
  int document = 0;
  const Bytes stored = Store([&](CArchive& ar) { source->Serialize(ar); });
  kRSymb loaded;
  Load(stored, [&](CArchive& ar) {
    ar.m_pDocument = &document;
    loaded.Serialize(ar);
    EXPECT_EQ(ar.m_pDocument, &document);
  });
  // Half of the stream makes the load fail before it is complete.
  const Bytes cut(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(stored.size() / 2));
  Load(cut, [&](CArchive& ar) {
    ar.m_pDocument = &document;
    // CauseOf catches the exception inside the callback, so the archive can still be examined
    // afterwards.
    EXPECT_NE(CauseOf([&] { loaded.Serialize(ar); }), CArchiveException::none);
    EXPECT_EQ(ar.m_pDocument, &document);
  });
}

TEST(kRSymbArchiveTest, ANestedSymbolIsPlacedByItsContainerOnLoad)
{
  kShapeColl members;
  members.AddTail(MovedSymbol());
  members.AddTail(Rectangle(SPoint(0, 0), 40, 20));
  kRSymb outer(members, 0);
  outer.Exec_Offset(SPoint(10, 10));
  // WriteObject and ReadObject take the route through the runtime class, so the nested symbol has
  // to come back as its own type.
  const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(&outer); });

  std::unique_ptr<CObject> read;
  // ReadObject returns a new object that the caller must delete, hence the unique_ptr.
  Load(stored, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(kRSymb))); });
  auto* loaded = dynamic_cast<kRSymb*>(read.get());
  ASSERT_NE(loaded, nullptr);
  const auto* nested = dynamic_cast<const kRSymb*>(loaded->Qry_Members().Qry_Members().front().get());
  ASSERT_NE(nested, nullptr);
  // The stored nested symbol keeps no world copy of its own; one is made for the placed copy
  // inside the container.
  EXPECT_EQ(nested->Qry_WorldCopyMembers().Qry_Count(), 0u);
  // The container's world copy holds the nested symbol's own world copy, placed by both transforms.
  ASSERT_EQ(loaded->Qry_WorldCopyMembers().Qry_Count(), 2u);
  const auto* placed = dynamic_cast<const kRSymb*>(loaded->Qry_WorldCopyMembers().Qry_Members().front().get());
  ASSERT_NE(placed, nullptr);
  // Both offsets add up: 980 + 10 = 990 and 510 + 10 = 520. The outer bounds also take in the
  // small rectangle, which moves from (-20, 10, 20, -10) to (-10, 20, 30, 0).
  EXPECT_EQ(placed->Qry_WorldCopyMembers().Qry_Bounds(), SRect(990, 520, 1130, 500));
  EXPECT_EQ(loaded->Qry_Bounds(), SRect(-10, 520, 1130, 0));
  EXPECT_EQ(loaded->Qry_Bounds(), outer.Qry_Bounds());
}

TEST(kRSymbArchiveTest, ContentsKeepTransformTextPositionStyleAndMembers)
{
  auto symbol = MovedSymbol();
  symbol->SetTextPosition(3);
  symbol->Qry_Style().SetProfile(7);
  symbol->Exec_ApplyStyleToParts();
  const Bytes contents = Store([&](CArchive& ar) { symbol->SerializeContents(ar); });
  const Bytes style = Store([&](CArchive& ar) { symbol->Qry_Style().Serialize(ar); });
  // This format has no schema byte and its order differs from Serialize: transform, text position,
  // style, then members. The two streams cannot be read in place of each other.
  EXPECT_EQ(contents, Concat({TransformBytes(symbol->Qry_Transform()), Bytes{3}, style, MembersOf(*symbol)}));

  // Starts without an offset, so the 1000 checked below can come from the contents alone.
  auto restored = TwoRectangleSymbol();
  EXPECT_EQ(Load(contents, [&](CArchive& ar) { restored->SerializeContents(ar); }), 0u);
  EXPECT_EQ(restored->Qry_TextPosition(), 3);
  EXPECT_EQ(restored->Qry_Style().Qry_RawProfile(), 7);
  EXPECT_EQ(restored->Qry_Bounds(), symbol->Qry_Bounds());
  EXPECT_EQ(restored->Qry_Transform().At(2, 0), 1000.0);
}

TEST(kRSymbArchiveTest, CustomTextsAreNeitherStoredNorCopied)
{
  auto symbol = TwoRectangleSymbol();
  symbol->SetCustomText(0, "Driver");
  symbol->SetCustomText(3, "Plate");
  EXPECT_EQ(symbol->Qry_Text(0), "Driver");
  EXPECT_EQ(symbol->Qry_Text(3), "Plate");
  // An index that was never set gives an empty text.
  EXPECT_EQ(symbol->Qry_Text(4), "");
  const kRSymb copy(*symbol);
  EXPECT_EQ(copy.Qry_Text(0), "");
  kRSymb loaded;
  // Custom texts last as long as the object. After a copy or a load the caller has to set them
  // again.
  Load(Store([&](CArchive& ar) { symbol->Serialize(ar); }), [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.Qry_Text(0), "");
  EXPECT_EQ(loaded.Qry_Text(3), "");
}
}  // namespace rsymb_archive_test
