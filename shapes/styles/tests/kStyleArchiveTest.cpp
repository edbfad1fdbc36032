/*
 * Pins the stored form of a style chain byte by byte and checks what loading makes of current,
 * older and malformed records. StoredHead and LoadHead run a head through an archive in memory;
 * expected bytes are joined from the head's constant, LineRecord and the null tag that ends a
 * chain. Hand-written bytes are used where the current code would not write such a record. The
 * last tests cover creation by class name and the global memory block, which must carry the same
 * bytes as the archive.
 */
#include "afx/tests/ArchiveTestSupport.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksAnnot.h"
#include "shapes/styles/ksCmd.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksHandleCache.h"
#include "shapes/styles/ksLn.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ChainNames.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
using Names = std::vector<std::string>;

// The null tag is kept apart because either it or the first component's record follows the head.
const Bytes kEmptyHead = {0x02, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};  // without the null tag
const Bytes kNullTag = {0x00, 0x00};

// The head cannot be const, since the same Serialize both stores and loads.
Bytes StoredHead(kStyle& head)
{
  return Store([&](CArchive& ar) { head.Serialize(ar); });
}

void LoadHead(kStyle& head, const Bytes& bytes)
{
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { head.Serialize(ar); }), 0u);
}

// The record of a line coloured RGB(0x11, 0x22, 0x33) and nothing else, with its base part and the
// null tag.
Bytes LineRecord()
{
  // After the class name come schema 2, the colour record, and six zero bytes for pattern, dash
  // and gap, which setting only a colour leaves at 0. In the base part, 0x01 is the include bit of
  // the colour.
  return Concat({{0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00},
                 Text("ksLn"),
                 {0x02},
                 {0x01, 0x11, 0x22, 0x33, 0x00, 0x00, 0x00, 0x00},
                 {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                 {0x02, 0x01, 0x00, 0x00},
                 kNullTag});
}

TEST(kStyleArchive, EmptyHead)
{
  kStyle head;
  EXPECT_EQ(StoredHead(head), Concat({kEmptyHead, kNullTag}));
}

TEST(kStyleArchive, HeadWithLine)
{
  kStyle head;
  head.SetLineColor(RGB(0x11, 0x22, 0x33), 0);
  // No null tag stands between the two parts: the line takes its place, and the line's own record
  // ends with it.
  EXPECT_EQ(StoredHead(head), Concat({kEmptyHead, LineRecord()}));
}

TEST(kStyleArchive, TransientComponentsAreSkipped)
{
  kStyle head;
  head.SetLineColor(RGB(0x11, 0x22, 0x33), 0);
  head.Exec_EnsureDrawTracker();
  // The tracker is now in the chain, yet the bytes must equal those of a head with the line alone.
  EXPECT_EQ(StoredHead(head), Concat({kEmptyHead, LineRecord()}));

  kShape shape;
  SDC dc;
  head.Exec_BeginDragTracker(shape, SRect(), 1, SPoint());
  head.Exec_EnsureHandleCache(shape, dc);
  // Confirms that the three transient components really are in the chain, ahead of the line;
  // without this the comparison of bytes below would prove little.
  EXPECT_EQ(ChainNames(head), (Names{"ksHandleCache", "ksDragTracker", "ksDrawTracker", "ksLn"}));
  const Bytes stored = StoredHead(head);
  EXPECT_EQ(stored, Concat({kEmptyHead, LineRecord()}));
  kStyle loaded;
  LoadHead(loaded, stored);
  EXPECT_EQ(ChainNames(loaded), (Names{"ksLn"}));
}

TEST(kStyleArchive, RoundTripKeepsOrderAndNames)
{
  kStyle head;
  head.SetProfile(12);
  head.SetFill(RGB(1, 2, 3), 1, 0);
  head.SetLineDash(6, 4);
  head.SetRop2(7);
  LOGFONT font;
  InitDefaultLogFont(font);
  head.Exec_EnsureText(font, 2, 1)->SetText("Label");
  head.Exec_EnsureCmd()->SetCommand("OPEN");
  head.InsertNext(std::make_unique<ksAnnot>());
  head.Qry_Annot()->SetText("a=1");
  head.SetName("head");
  // The numbers follow the chain, not the order of the calls above, so after loading they check
  // that each name stayed with its position.
  int number = 0;
  for (kBaseStyle* c = head.Qry_Next(); c; c = c->Qry_Next())
    c->SetName("part " + std::to_string(++number));

  const Bytes stored = StoredHead(head);
  kStyle loaded;
  loaded.SetLineColor(RGB(9, 9, 9), 0);  // replaced by what is read
  LoadHead(loaded, stored);
  // This is the order in the chain, not of creation: SetRop2 is called after SetLineDash, yet
  // ksDrwMod comes last.
  const Names order{"ksAnnot", "ksCmd", "ksText", "ksFill", "ksLn", "ksDrwMod"};
  // A line left over from before the loading would show up as a seventh name.
  EXPECT_EQ(ChainNames(loaded), order);
  EXPECT_EQ(loaded.Qry_Name(), "head");
  number = 0;
  for (const kBaseStyle* c = loaded.Qry_Next(); c; c = c->Qry_Next())
    EXPECT_EQ(c->Qry_Name(), "part " + std::to_string(++number));
  WORD profile = 0, dash = 0, gap = 0;
  ASSERT_TRUE(loaded.Qry_Profile(profile));
  EXPECT_EQ(profile, 12);
  ASSERT_TRUE(loaded.Qry_LineDash(dash, gap));
  EXPECT_EQ(dash, 6);
  EXPECT_EQ(gap, 4);
  EXPECT_EQ(loaded.Qry_Text()->Qry_String(), "Label");
  EXPECT_EQ(loaded.Qry_Cmd()->Qry_Command(), "OPEN");
  // Storing once more compares the complete record, including the fill, alignments and draw mode
  // that are not queried above.
  EXPECT_EQ(StoredHead(loaded), stored);
}

TEST(kStyleArchive, OldHeadMarksATransparentLine)
{
  struct Case {
    const char* name;
    BYTE headSchema;
    COLORREF line;
    bool noLine;
  };
  const Case cases[] = {
      {"schema 1, transparent line", 1, viColor::kTransparent, true},
      {"schema 1, black line", 1, 0, false},
      {"schema 2 is taken as stored", 2, viColor::kTransparent, false},
  };
  for (const Case& c : cases) {
    kStyle source;
    source.SetLineColor(viColor(c.line));
    // With the flags cleared before storing, a no-line flag found afterwards can only come from
    // the loading.
    source.ClearFlagByte();
    Bytes bytes = StoredHead(source);
    // The first byte is the head's schema; the rest stays as the current code wrote it, so each
    // case differs only in schema and line colour.
    bytes[0] = c.headSchema;
    kStyle loaded;
    LoadHead(loaded, bytes);
    // Both conditions are needed: schema 1 with a transparent line sets the flag, while schema 1
    // with black or schema 2 with transparent does not.
    EXPECT_EQ(loaded.Qry_FlagBits(kStyle::kFlagNoLine), c.noLine) << c.name;
  }
}

TEST(kStyleArchive, OldBasePartHasNoName)
{
  // Head schema 2, profile 5, base schema 1 without a name, include 0x01, no next.
  const Bytes bytes = {0x02, 0x05, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00};
  kStyle loaded;
  // Named beforehand, so that the empty name below shows that loading clears it and does not
  // merely leave it alone.
  loaded.SetName("old");
  LoadHead(loaded, bytes);
  EXPECT_EQ(loaded.Qry_Name(), "");
  WORD profile = 0;
  ASSERT_TRUE(loaded.Qry_Profile(profile));
  EXPECT_EQ(profile, 5);
}

TEST(kStyleArchive, NextMustBeAStyleComponent)
{
  // A colour record where the next component belongs.
  const Bytes bytes = Concat({kEmptyHead,
                              {0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00},
                              Text("viColor"),
                              {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}});
  kStyle loaded;
  // The cause is compared, not just the fact of a failure, so a record that broke off early for
  // another reason would not pass.
  EXPECT_EQ(CauseOf([&] { Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }); }), CArchiveException::badClass);
}

TEST(kStyleArchive, SuccessorReadBeforeIsRefused)
{
  // A line whose successor names the line itself (object index 2, after its class at index 1).
  const Bytes bytes = Concat({kEmptyHead,
                              {0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00},
                              Text("ksLn"),
                              {0x02},
                              {0x01, 0x11, 0x22, 0x33, 0x00, 0x00, 0x00, 0x00},
                              {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                              {0x02, 0x01, 0x00, 0x00},
                              {0x02, 0x00}});
  kStyle loaded;
  // Accepting the reference would make the line its own successor, and a walk along the chain
  // would never end.
  EXPECT_EQ(CauseOf([&] { Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }); }), CArchiveException::badIndex);
}

TEST(kStyleArchive, StoredKindsAreCreatedByName)
{
  // An archive record names its class, as LineRecord shows, so each storable kind must be found by
  // exactly this name.
  for (const char* name : {"kBaseStyle", "ksLn", "ksFill", "ksText", "ksAnnot", "ksCmd", "ksDrwMod"}) {
    // The unique_ptr takes over the raw pointer that CreateObject returns, so the object is
    // deleted at the end of each round.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
    ASSERT_NE(object, nullptr) << name;
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(kBaseStyle))) << name;
  }
  // Transient kinds must not be serializable; ksHandleCache, for one, is declared with
  // DECLARE_DYNAMIC where ksLn and ksText use DECLARE_SERIAL.
  for (const CRuntimeClass* transient :
       {RUNTIME_CLASS(ksDrawTracker), RUNTIME_CLASS(ksDragTracker), RUNTIME_CLASS(ksHandleCache)})
    EXPECT_FALSE(transient->IsSerializable()) << transient->m_lpszClassName;
}

TEST(kStyleArchive, GlobalBlockRoundTrip)
{
  kStyle head;
  head.SetProfile(3);
  head.SetLineColor(RGB(200, 0, 0), -20);
  head.SetFill(RGB(0, 200, 0), 1, 0);
  const GlobalBlock block = head.Exec_StoreToGlobal();
  ASSERT_FALSE(block.IsNull());
  // The block's size must match too, so it holds the archive bytes with nothing added before or
  // after them.
  EXPECT_EQ(Bytes(block.Data(), block.Data() + block.Size()), StoredHead(head));

  kStyle loaded;
  loaded.Exec_LoadFromGlobal(block);
  EXPECT_EQ(StoredHead(loaded), StoredHead(head));
  EXPECT_FALSE(block.IsNull()) << "the block stays with the caller";
  // The head is already filled at this point, so a null block that emptied the chain would be
  // noticed.
  loaded.Exec_LoadFromGlobal(GlobalBlock());
  EXPECT_EQ(StoredHead(loaded), StoredHead(head)) << "a null block changes nothing";
}
}  // namespace
