/*
 * Exercises the link symbol from its archive bytes up to its reactions in a window. Each test
 * builds a link with LinkTo around the same two-rectangle symbol, changes the fields it needs, and
 * then stores, copies, broadcasts to, draws or clicks it. The event tests share the LinkEvents
 * fixture, which swaps process-wide hooks for recorders, so what a click asks for ends up in
 * vectors instead of reaching the desktop. The hooks must be set before an event is sent and put
 * back before the fixture's members go.
 */
#include "shapes-symbols/symbol/kLinkSymb.h"

#include "afx/CArchiveException.h"
#include "core/app/CAppCommon.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/rows/kEvidLink.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes-symbols/symbol/tests/SymbolKindFixtures.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/seams/LinkedItemServices.h"
#include "shapes/shape/kShapePath.h"
#include "shapes/tests/ShapeFakes.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace link_symb_test {
namespace {

using namespace symbol_fixtures;
using symbol_kind_fixtures::WhitePicture;

// The result starts as an item link with no file path and no description, so a test for a file
// link has to call SetLinkKind and usually SetFilePath as well.
std::unique_ptr<kLinkSymb> LinkTo(const std::string& target)
{
  return std::make_unique<kLinkSymb>(*TwoRectangleSymbol(), target);
}

// One length byte and then the characters, which suits short texts. The cast keeps the low eight
// bits, so a text of 256 characters would be given the prefix 0.
Bytes Prefixed(const Bytes& characters)
{
  return Concat({Bytes{static_cast<BYTE>(characters.size())}, characters});
}

TEST(kLinkSymbArchive, StoresTheSymbolThenBothBytesBothTextsAndTheDescriptionInWindows1252)
{
  auto link = LinkTo("GUID-1");
  link->SetLinkKind(kLinkSymb::kFileLink);
  // C3 A4 is the UTF-8 form of one letter that Windows-1252 stores as the single byte E4. The
  // stored path therefore counts 4 + 1 + 9 = 14 characters although the string in memory has 15
  // bytes.
  link->SetFilePath("C:\\F\xC3\xA4lle\\a.pdf");
  link->SetDescriptionItems({"Make~Ford", "Year~2001", "Colour~Red"});
  // Copying into the base class drops the link's own fields. Its bytes give the expected symbol
  // part, so this test does not have to repeat the format of kRSymb.
  kRSymb plain(*link);
  const Bytes symbol = Store([&](CArchive& ar) { plain.Serialize(ar); });
  const Bytes stored = Store([&](CArchive& ar) { link->Serialize(ar); });
  // The order is a leading 1, the symbol, the reserved byte, the link kind, the file path, the
  // target and a two-byte count, low byte first, followed by the description items. Stored
  // drawings depend on this order, so a field that moves here makes them unreadable.
  const Bytes expected =
      Concat({Bytes{1}, symbol, Bytes{0, kLinkSymb::kFileLink},
              Prefixed(Concat({Text("C:\\F"), Bytes{0xE4}, Text("lle\\a.pdf")})), Prefixed(Text("GUID-1")), Bytes{3, 0},
              Prefixed(Text("Make~Ford")), Prefixed(Text("Year~2001")), Prefixed(Text("Colour~Red"))});
  EXPECT_EQ(stored, expected);

  kLinkSymb loaded;
  // Load returns the number of bytes left unread. Zero shows that reading consumes exactly what
  // storing wrote.
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_LinkKind(), kLinkSymb::kFileLink);
  EXPECT_EQ(loaded.Qry_ReservedByte(), 0);
  EXPECT_EQ(loaded.Qry_FilePath(), "C:\\F\xC3\xA4lle\\a.pdf");
  EXPECT_EQ(loaded.Qry_LinkTarget(), "GUID-1");
  EXPECT_EQ(loaded.Qry_DescriptionItems(), (std::vector<std::string>{"Make~Ford", "Year~2001", "Colour~Red"}));
  EXPECT_EQ(loaded.Qry_Members().Qry_Count(), 2u);
  EXPECT_EQ(loaded.Qry_Bounds(), link->Qry_Bounds());
}

TEST(kLinkSymbArchive, AnEmptyDescriptionIsCountZeroAndReadsBackEmpty)
{
  auto link = LinkTo("Scene 1");
  const Bytes stored = Store([&](CArchive& ar) { link->Serialize(ar); });
  // Stops the test before end() - 2 could point ahead of the first byte.
  ASSERT_GE(stored.size(), 2u);
  EXPECT_EQ(Bytes(stored.end() - 2, stored.end()), (Bytes{0, 0}));

  kLinkSymb loaded;
  // An item set beforehand shows that loading replaces the description. If loading appended, or
  // skipped a count of zero, this entry would survive.
  loaded.SetDescriptionItems({"Old~Item"});
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_TRUE(loaded.Qry_DescriptionItems().empty());
  EXPECT_EQ(loaded.Qry_LinkKind(), kLinkSymb::kItemLink);
  EXPECT_EQ(loaded.Qry_LinkTarget(), "Scene 1");
}

TEST(kLinkSymbArchive, CountsBeyondTheBytesLeftEndInTheArchivesException)
{
  auto link = LinkTo("Scene 1");
  Bytes stored = Store([&](CArchive& ar) { link->Serialize(ar); });
  // Each tail takes the place of the description. Bytes 60 EA, low byte first, are 0xEA60 = 60000
  // entries with one present; in the other row a string announces 200 characters and one follows.
  // Both have to end when the bytes run out, whatever the count promised.
  const struct {
    const char* name;
    Bytes tail;
  } cases[] = {
      {"an array count of 60000 with one string", Concat({Bytes{0x60, 0xEA}, Prefixed(Text("a~b"))})},
      {"a string longer than the bytes left", Bytes{1, 0, 200, 'a'}},
  };
  // Cuts off the two-byte zero count of the empty description, so that each tail begins where the
  // count is read.
  stored.resize(stored.size() - 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new link for each row, because a load broken off midway may leave the object partly
    // filled.
    kLinkSymb loaded;
    EXPECT_EQ(CauseOf([&] {
                Load(Concat({stored, c.tail}), [&](CArchive& ar) { loaded.Serialize(ar); });
              }),
              CArchiveException::endOfFile);
  }
}

TEST(kLinkSymb, MadeFromASymbolItLinksToTheItemAndCopiesKeepEveryField)
{
  auto link = LinkTo("GUID-7");
  EXPECT_EQ(link->Qry_LinkKind(), kLinkSymb::kItemLink);
  EXPECT_EQ(link->Qry_ReservedByte(), 0);
  EXPECT_EQ(link->Qry_Members().Qry_Count(), 2u);
  // The order is left, top, right, bottom with y growing upwards, so the top is the larger number.
  EXPECT_EQ(link->Qry_Bounds(), SRect(-20, 10, 120, -10));
  link->SetFilePath("a.pdf");
  link->SetDescriptionItems({"Make~Ford"});

  // Members are compared by count and overall bounds, not one by one, while the link's own fields
  // are compared in full.
  const auto same = [](const kLinkSymb& a, const kLinkSymb& b) {
    return a.Qry_LinkKind() == b.Qry_LinkKind() && a.Qry_ReservedByte() == b.Qry_ReservedByte() &&
           a.Qry_FilePath() == b.Qry_FilePath() && a.Qry_LinkTarget() == b.Qry_LinkTarget() &&
           a.Qry_DescriptionItems() == b.Qry_DescriptionItems() && a.Qry_Bounds() == b.Qry_Bounds() &&
           a.Qry_Members().Qry_Count() == b.Qry_Members().Qry_Count();
  };
  const kLinkSymb copied(*link);
  EXPECT_TRUE(same(copied, *link));
  kLinkSymb assigned;
  assigned.CopyFrom(*link);
  EXPECT_TRUE(same(assigned, *link));
  // The earlier copy serves as the reference here. Comparing the link with itself would pass even
  // if copying onto itself had emptied the texts.
  link->CopyFrom(*link);
  EXPECT_TRUE(same(copied, *link)) << "copying onto itself changes nothing";
  const std::unique_ptr<kShape> clone = link->Clone();
  // Clone returns the base type. The cast fails if a class forgets its own Clone and yields a
  // plain symbol that has lost the link fields.
  const auto* cloned = dynamic_cast<const kLinkSymb*>(clone.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_TRUE(same(*cloned, *link));
}

TEST(kLinkSymb, OnlyALinkToACasebookItemYieldsAnEvidenceLink)
{
  const struct {
    const char* name;
    BYTE kind;
    const char* target;
    bool yields;
  } cases[] = {
      {"an item link with a target", kLinkSymb::kItemLink, "GUID-1", true},
      {"an item link without a target", kLinkSymb::kItemLink, "", false},
      {"a file link", kLinkSymb::kFileLink, "GUID-1", false},
      {"no link", kLinkSymb::kNoLink, "GUID-1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto link = LinkTo(c.target);
    link->SetLinkKind(c.kind);
    link->SetId(12);
    std::vector<std::unique_ptr<kEvidLink>> links;
    // An entry already in the list shows that collecting appends: the list has 2 entries when the
    // link yields one and keeps its 1 otherwise.
    links.push_back(std::make_unique<kEvidLink>("earlier", kShapePath()));
    link->Exec_CollectEvidLink(3, 5, links);
    ASSERT_EQ(links.size(), c.yields ? 2u : 1u);
    if (c.yields) {
      EXPECT_EQ(links.back()->Qry_Text(), c.target);
      // The path is made of the two numbers passed in, then the link's own identifier 12, then 0.
      EXPECT_EQ(links.back()->Qry_Path(), kShapePath(3, 5, 12, 0));
    }
  }
}

TEST(kLinkSymb, TheDescriptionJoinsNameAndValueOfEveryEntry)
{
  auto link = LinkTo("GUID-1");
  EXPECT_EQ(link->Qry_Description(0, 0), "");
  link->SetDescriptionItems({"Make~Ford", "Year~2001"});
  // Each entry ends in three blanks, the last one too, so callers get trailing blanks.
  EXPECT_EQ(link->Qry_Description(0, 0), "Make=Ford   Year=2001   ");
  link->SetDescriptionItems({"Plate~AB~12", "Note"});
  // "Plate~AB~12" splits into three parts and the third is dropped. "Note" has no value but still
  // gets its equals sign.
  EXPECT_EQ(link->Qry_Description(0, 0), "Plate=AB   Note=   ") << "the first two parts only";
}

TEST(kLinkSymb, RenamedScenesAndReplacedAttachmentsCarryTheTargetAlong)
{
  // Old identifier to new one. The resources hold just a pointer to this map, so it has to outlive
  // each broadcast.
  std::map<std::string, std::string> replaced{{"GUID-OLD", "GUID-NEW"}};
  // A rename carries "old=new" in its data and the old name is matched without regard to case,
  // whereas the broadcast key must match exactly. A replacement takes its names from the map and
  // leaves the data empty; without a map the target stays.
  const struct {
    const char* name;
    const char* target;
    const char* key;
    const char* data;
    bool withMap;
    const char* after;
  } cases[] = {
      {"a rename of the target in other letter case", "Scene 1", "SCNMCHANGE", "scene 1=Scene 2", false, "Scene 2"},
      {"a rename of another scene", "Scene 1", "SCNMCHANGE", "Scene 3=Scene 4", false, "Scene 1"},
      {"a rename without an equals sign", "Scene 1", "SCNMCHANGE", "Scene 1", false, "Scene 1"},
      {"the key compared with case", "Scene 1", "scnmchange", "Scene 1=Scene 2", false, "Scene 1"},
      {"a replaced attachment", "GUID-OLD", "GUIDS_ATTACH_REPLACED", "", true, "GUID-NEW"},
      {"an attachment not replaced", "GUID-KEPT", "GUIDS_ATTACH_REPLACED", "", true, "GUID-KEPT"},
      {"a replacement without a map", "GUID-OLD", "GUIDS_ATTACH_REPLACED", "", false, "GUID-OLD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto link = LinkTo(c.target);
    kBroadcastResources resources;
    if (c.withMap)
      resources.replacementMap = &replaced;
    link->Ntfy_broadcast(c.key, c.data, resources);
    EXPECT_EQ(link->Qry_LinkTarget(), c.after);
  }
}

TEST(kLinkSymb, PaintedWithTheCasebooksAttachmentsItsLabelIsTheTargetsExhibitLabel)
{
  kAttachColl attachments;
  for (const char* guid : {"GUID-1", "GUID-2"}) {
    auto photo = std::make_unique<kWrkBk>();
    // The identifier is what the link's target is matched against. GUID-2 is the second photograph
    // added, and its expected label is "2".
    photo->SetProperty(kPropGuid, guid);
    photo->SetPropertyInt(kPropSceneType, kAttachColl::kTypePhoto);
    attachments.AddTail(std::move(photo));
  }
  FakeDocument document;
  document.attachments = &attachments;
  const struct {
    const char* name;
    const char* target;
    bool withDocument;
    const char* label;
  } cases[] = {
      {"a linked photograph", "GUID-2", true, "2"},
      {"a scene, which is no attachment", "Scene 1", true, "Driver"},
      {"no casebook at hand", "GUID-2", false, "Driver"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WhitePicture picture;
    if (c.withDocument)
      picture.dc.SetDocContext(&document, 0, nullptr);
    auto link = LinkTo(c.target);
    // The symbol's own text is the fallback, seen when the target is no attachment or the device
    // context carries no document.
    link->SetText(nullptr, {}, "Driver");
    // Drawing has to come before the name is read, since the attachments are reached through the
    // document set on the device context.
    link->Draw(picture.dc);
    EXPECT_EQ(link->GetName(), c.label);
  }
}

TEST(kLinkSymb, ConstantAnswers)
{
  auto link = LinkTo("GUID-1");
  EXPECT_EQ(link->Qry_ContextMenuId(), 2568u);
  EXPECT_TRUE(link->Qry_RotateEnabled());
}

// A window whose frame takes over the target texts posted with message 1767.
class FrameWindow : public RecordingDrawingWindow {
public:
  // The sender hands over a heap string in lParam and the receiver must delete it, which the
  // unique_ptr does. Each post is kept as "message wParam text", for example "1767 1 GUID-9".
  bool PostToParentFrame(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    const std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(lParam));
    posted.push_back(std::to_string(msg) + " " + std::to_string(wParam) + " " + *text);
    return true;
  }
  std::vector<std::string> posted;
};

// Each setter returns the hook it replaces, and the destructor puts those back. The recorders
// capture this, so a hook left installed would write into a destroyed fixture during a later test.
class LinkEvents : public ::testing::Test {
protected:
  LinkEvents()
  {
    m_previousServices =
        SetLinkedItemServices(LinkedItemServices{[this](const std::string& target) { m_shown.push_back(target); }});
    m_previousOpener = SetUserProgramOpener([this](const std::string& path) {
      m_opened.push_back(path);
      return true;
    });
    m_previousDisplay = SetMessageDisplayQuery([] { return 1; });
    // The %1 is filled with the file's name without its folder, as the script case below expects.
    m_strings.Set(8503, "Opening %1 can run a program.\nOpen it anyway?");
  }
  ~LinkEvents() override
  {
    // The destructor's body runs while the recording vectors still exist; they are destroyed after
    // it.
    SetMessageDisplayQuery(m_previousDisplay);
    SetUserProgramOpener(m_previousOpener);
    SetLinkedItemServices(m_previousServices);
  }

  void DoubleClick(kLinkSymb& link, kDrawWndContext* context)
  {
    event_mouse click(context, event_mouse::kLeftDoubleClick, 0, SPoint(0, 0), SPoint(0, 0));
    link.Ntfy_event(click, m_machine);
  }
  std::string WriteFile(const std::string& name, const std::string& content) const
  {
    const std::string path = (m_folder.Path() / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // path is returned. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // The path as a casebook made on Windows stores it.
  static std::string WithBackslashes(std::string path)
  {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }

  FrameWindow m_window;
  // Holds the address of m_window, which is therefore declared first and destroyed later.
  kDrawWndContext m_context{&m_window, nullptr};
  FakeCmdMachine m_machine;
  TempFolder m_folder;
  FakeStringTable m_strings;
  CAppCommon m_app{ModuleHooks()};
  std::vector<std::string> m_shown;
  std::vector<std::string> m_opened;

private:
  LinkedItemServices m_previousServices;
  UserProgramOpener m_previousOpener;
  IntSettingQuery m_previousDisplay;
};

TEST_F(LinkEvents, ADoubleClickOnAnItemLinkAsksTheApplicationOnlyInAWindow)
{
  auto link = LinkTo("Scene 2");
  DoubleClick(*link, &m_context);
  EXPECT_EQ(m_shown, std::vector<std::string>{"Scene 2"});
  // Without a window the second click must add nothing, so the count stays at 1.
  kDrawWndContext windowless;
  DoubleClick(*link, &windowless);
  EXPECT_EQ(m_shown.size(), 1u);
  EXPECT_TRUE(m_opened.empty());
}

TEST_F(LinkEvents, ADoubleClickOnAFileLinkWithoutAPathIsAPlainSymbols)
{
  auto link = LinkTo("Scene 2");
  // The target "Scene 2" is still set, but the kind decides: a file link does not fall back to its
  // target when the path is empty.
  link->SetLinkKind(kLinkSymb::kFileLink);
  DoubleClick(*link, &m_context);
  EXPECT_TRUE(m_shown.empty());
  EXPECT_TRUE(m_opened.empty());
  EXPECT_TRUE(m_machine.commands.empty());
}

TEST_F(LinkEvents, ALinkedFileOpensOnlyWhenItIsThereAndDoesNotRunUnasked)
{
  const std::string document = WriteFile("report.txt", "a report\n");
  // The name has no extension and WriteFile sets no execute permission, so the "#!" at the start
  // is what tells that the file can run.
  const std::string script = WriteFile("setup", "#!/bin/sh\necho owned\n");
  const struct {
    const char* name;
    std::string stored;
    bool opened;
    std::size_t questions;
  } cases[] = {
      {"a missing file", (m_folder.Path() / "gone.txt").string(), false, 0},
      {"a folder", m_folder.Path().string(), false, 0},
      {"a document stored with backslashes", WithBackslashes(document), true, 0},
      {"a script, answered No", script, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers No to any question, so a file that needs consent must stay closed.
    MessageBoxRecorder boxes(IDNO);
    LogCapture log;
    // The rows share one fixture, so paths opened by an earlier row have to go first.
    m_opened.clear();
    auto link = LinkTo("");
    link->SetLinkKind(kLinkSymb::kFileLink);
    link->SetFilePath(c.stored);
    DoubleClick(*link, &m_context);
    // The opener must receive the original path, which shows that stored backslashes are turned
    // back into slashes before the file is looked up.
    EXPECT_EQ(m_opened, c.opened ? std::vector<std::string>{document} : std::vector<std::string>{});
    EXPECT_EQ(boxes.shown.size(), c.questions);
    if (c.questions != 0) {
      EXPECT_EQ(boxes.shown.front().first, "Opening setup can run a program.\nOpen it anyway?");
    }
  }
}

TEST_F(LinkEvents, ARightClickAsksForTheLinksMenu)
{
  auto link = LinkTo("Scene 2");
  event_mouse click(&m_context, event_mouse::kRightUp, 0, SPoint(3, 4), SPoint(3, 4));
  link->Ntfy_event(click, m_machine);
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2568);
  EXPECT_EQ(m_context.Qry_ContextMenuPoint(), SPoint(3, 4));
}

TEST_F(LinkEvents, AnItemLinkEnteringOrLeavingADrawingCountsItselfAndTellsTheFrame)
{
  auto link = LinkTo("GUID-9");
  int counter = 0;
  const kShapePath path(1, 2, 3, 0);
  // Adding, deleting and reinserting each raise the counter, so it counts reports and not the
  // links present. The frame tells them apart by wParam: 1 for entering, 0 for leaving.
  link->Ntfy_added(m_context, counter, path);
  link->Ntfy_deleted(m_context, counter, path);
  link->Ntfy_reinserted(m_context, counter, path);
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(m_window.posted, (std::vector<std::string>{"1767 1 GUID-9", "1767 0 GUID-9", "1767 1 GUID-9"}));

  auto file = LinkTo("GUID-9");
  // Same target, other kind: the counter and the list of posts must both stay at 3.
  file->SetLinkKind(kLinkSymb::kFileLink);
  file->Ntfy_added(m_context, counter, path);
  EXPECT_EQ(counter, 3) << "only links to casebook items report";
  EXPECT_EQ(m_window.posted.size(), 3u);
}
}  // namespace
}  // namespace link_symb_test
