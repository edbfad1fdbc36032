/*
 * Exercises the operations that look up, move, rename, copy, import and edit the drawings of a
 * workbook, and the refusals they answer. The fixture fills a string table with message patterns
 * and holds a workbook and a log; tests add drawings, call an operation, then compare the list of
 * names, the result and, where it matters, the notifications heard. Files and DXF imports go
 * through process-wide services, which small installer objects replace for one test and put back
 * when they are destroyed. Refusals are checked by number and by the start of their text, often
 * together with proof that the workbook stayed as it was.
 */
#include "core/seams/casebook/CasebookFileLoader.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/DxfImportServices.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace workbook_test {
namespace {
using Strings = std::vector<std::string>;

// A drawing whose clones note their notifications too.
class NotingDrawing : public kDrawing {
public:
  NotingDrawing(const std::string& name, Strings& log) : m_log(log) { Exec_SetName(name); }
  // The log reference is taken over from the source, so original and clone write to one list and
  // their order relative to each other can be checked.
  NotingDrawing(const NotingDrawing& other) : kDrawing(other), m_log(other.m_log) {}
  // Copying a workbook's drawings goes through Clone; without this override the copies would come
  // from the base class and leave no trace in the log.
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<NotingDrawing>(*this); }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources&) override
  {
    m_log.push_back(GetName() + ": " + key + "(" + data + ")");
  }

private:
  Strings& m_log;
};

// A loaded casebook holding a workbook; counts the documents alive.
class LoadedDocument : public ICasebookDocument {
public:
  // The counter belongs to the test and must outlive the document, since the destructor lowers it.
  // Back at zero, it shows that the document was released.
  explicit LoadedDocument(int& alive, bool hasWorkbook = true) : m_alive(alive), m_hasWorkbook(hasWorkbook)
  {
    ++m_alive;
  }
  ~LoadedDocument() override { --m_alive; }
  std::string GetDocProperty(std::uint16_t) const override { return {}; }
  void SetDocProperty(std::uint16_t, const std::string&) override {}
  std::string GetFsMasterFile() override { return {}; }
  std::string GetWorkbookXslName() override { return {}; }
  int DetectDocType() override { return 0; }
  std::shared_ptr<ICasebookDocument> LoadEmbeddedZerurizMaster(std::string&) override { return nullptr; }
  // A null result stands for a document that loaded but holds no workbook, which callers must
  // treat apart from a failed load. Otherwise the pointer refers to a member and ends with the
  // document.
  IWorkbook* GetWrkBk() override { return m_hasWorkbook ? &workbook : nullptr; }
  kAttachColl* GetAttachments() override { return nullptr; }
  std::shared_ptr<ICustomListColl> Qry_CustomListColl() const override { return nullptr; }
  bool Qry_ConvertedFromDiagramWorkbook() const override { return false; }
  bool Exec_InitDocScripts() override { return false; }
  IDocScripts* GetScriptMgr() override { return nullptr; }
  void Exec_MarkEdited() override {}

  kWrkBk workbook;

private:
  int& m_alive;
  bool m_hasWorkbook;
};

// Installs a loader for one test: "two.kvd" holds the drawings "x" and "y", "empty.kvd" a document
// without a workbook, any other path does not load.
class FileLoaderInstall {
public:
  // Installing returns the loader that was there before, which is kept for the destructor. The
  // lambda holds the counter by reference, so the counter has to be declared before this object in
  // a test.
  explicit FileLoaderInstall(int& alive)
      : m_previous(InstallCasebookFileLoaderService({[&alive](const std::filesystem::path& file) {
          std::shared_ptr<LoadedDocument> document;
          if (file == "two.kvd") {
            document = std::make_shared<LoadedDocument>(alive);
            document->workbook.Exec_AppendDrawing(Diagram("x"));
            document->workbook.Exec_AppendDrawing(Diagram("y"));
          } else if (file == "empty.kvd")
            document = std::make_shared<LoadedDocument>(alive, false);
          // For an unknown path the pointer is still empty here, and the conversion to the
          // interface keeps it empty: that is how a failed load is reported.
          return std::shared_ptr<ICasebookDocument>(document);
        }}))
  {}
  ~FileLoaderInstall() { InstallCasebookFileLoaderService(m_previous); }

private:
  CasebookFileLoader m_previous;
};

class WorkbookOperationsTest : public ::testing::Test {
protected:
  // The refusal texts are built from these patterns, so the expected strings in the tests follow
  // from them: 6786 gives the "Error 5140 - " in front, and %1 and %2 take the arguments. Pattern
  // 5639 is a bare %1, which lets an importer's own message through unchanged.
  WorkbookOperationsTest()
  {
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(5140, "Drawing %1 access exception");
    m_strings.Set(5198, "Import error: Unrecognized file extension (%1)");
    m_strings.Set(5639, "%1");
    m_strings.Set(61832, "Import error: the scene has no layer named %1 to import into");
    m_strings.Set(5513, "Scene number (%1) out of range (0 - %2)");
    m_strings.Set(5629, "Drawing add failed - a drawing with name %1 already exists");
    m_strings.Set(5630, "Drawing add failed - new name is empty");
    m_strings.Set(5632, "Unable to load for append (%1)");
    m_strings.Set(5634, "Unable to delete drawing");
    m_strings.Set(5640, "Unable to load for insert (%1)");
    m_strings.Set(5642, "Drawing rename failed - a drawing with name %1 already exists");
    m_strings.Set(5643, "Drawing rename failed - new name is empty");
    m_strings.Set(5644, "Drawing ID (%1) not found");
  }

  void Fill(const Strings& names)
  {
    for (const std::string& name : names)
      m_workbook.Exec_AppendDrawing(Diagram(name));
  }

  // Appends drawings that note their notifications into m_log.
  void FillNoted(const Strings& names)
  {
    for (const std::string& name : names)
      m_workbook.Exec_AppendDrawing(std::make_unique<NotedDrawing>(name, m_log));
  }

  // Declared before the workbook, so the table exists before the workbook is built and is
  // destroyed after it.
  FakeStringTable m_strings;
  kWrkBk m_workbook;
  Strings m_log;
};

// A refusal of module 1 with the number and the text expected inside it.
void ExpectRefusal(const kResult& result, UINT number, const std::string& text)
{
  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, number);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
  // caller may give just the beginning of the text, as with "Drawing ID (99)" without the rest.
  EXPECT_EQ(result.m_msgText.rfind("Error " + std::to_string(number) + " - " + text, 0), 0u) << result.m_msgText;
  EXPECT_NE(result.m_msgText.find("@1-"), std::string::npos) << "module 1: " << result.m_msgText;
}

// Forms and diagrams alternate so that the two ways of counting differ: "scene; b" has index 3 but
// scene number 1. There are two diagrams, so scene number 2 is refused although index 2 exists.
TEST_F(WorkbookOperationsTest, LookupsByIndexIdentifierAndSceneNumber)
{
  m_workbook.Exec_AppendDrawing(Form("form a"));
  m_workbook.Exec_AppendDrawing(Diagram("scene a"));
  m_workbook.Exec_AppendDrawing(Form("form b"));
  m_workbook.Exec_AppendDrawing(Diagram("scene; b"));
  kDrawing* drawing = nullptr;

  EXPECT_TRUE(m_workbook.Qry_DrawingByIndex(3, drawing).m_ok);
  EXPECT_EQ(drawing->GetName(), "scene; b");
  ExpectRefusal(m_workbook.Qry_DrawingByIndex(4, drawing), 5140, "Drawing 4 access exception");
  EXPECT_EQ(drawing, nullptr) << "the outcome is written also on a refusal";

  EXPECT_TRUE(m_workbook.Qry_SceneByNbr(1, drawing).m_ok);
  EXPECT_EQ(drawing, m_workbook.Qry_DrawingAt(3)) << "scene numbers count diagrams only";
  ExpectRefusal(m_workbook.Qry_SceneByNbr(2, drawing), 5140, "Drawing 2 access exception");

  std::int16_t index = -1;
  EXPECT_TRUE(m_workbook.Qry_DrawingIndexById(m_workbook.Qry_DrawingAt(2)->Qry_Id(), index).m_ok);
  EXPECT_EQ(index, 2);
  ExpectRefusal(m_workbook.Qry_DrawingIndexById(99, index), 5644, "Drawing ID (99) not found");
  EXPECT_EQ(index, 2) << "untouched on a refusal";

  std::int16_t number = -1;
  EXPECT_TRUE(m_workbook.Qry_SceneNbrById(m_workbook.Qry_DrawingAt(3)->Qry_Id(), number).m_ok);
  EXPECT_EQ(number, 1);
  const DWORD formId = m_workbook.Qry_DrawingAt(0)->Qry_Id();
  // The identifier is valid and belongs to the first drawing, but a form has no scene number, so
  // the answer is the same as for an unknown identifier.
  ExpectRefusal(m_workbook.Qry_SceneNbrById(formId, number), 5644, "Drawing ID (" + std::to_string(formId) + ")");

  std::string name;
  EXPECT_TRUE(m_workbook.Qry_SceneName(0, name).m_ok);
  EXPECT_EQ(name, "scene a");
  // The semicolon separates the names in this list, so the one inside "scene; b" is dropped; left
  // in, it would read as a third name.
  EXPECT_EQ(m_workbook.Qry_SceneNameList(), "scene a;scene b");
}

// Five drawings have the indices 0 to 4, so the upper bound in the text is the count less one and
// 5 is the first index refused.
TEST_F(WorkbookOperationsTest, CheckingAnIndexNamesTheLastOne)
{
  Fill({"a", "b", "c", "d", "e"});
  EXPECT_TRUE(m_workbook.Qry_CheckDrawingIndex(4).m_ok);
  ExpectRefusal(m_workbook.Qry_CheckDrawingIndex(5), 5513, "Scene number (5) out of range (0 - 4)");
  ExpectRefusal(m_workbook.Qry_CheckDrawingIndex(-1), 5513, "Scene number (-1) out of range (0 - 4)");
}

// The answer is an int, 1 for empty and 0 for not. "empty" has no layer at all, while "full" has a
// layer with one member.
TEST_F(WorkbookOperationsTest, ASceneIsEmptyWithoutShapes)
{
  Fill({"empty", "full"});
  kDrawing* full = m_workbook.Qry_DrawingAt(1);
  full->Exec_AddLayer("Streets");
  full->Exec_AddShapeToLayer("Streets", std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  int empty = -1;
  EXPECT_TRUE(m_workbook.Qry_IsSceneEmpty(0, empty).m_ok);
  EXPECT_EQ(empty, 1);
  EXPECT_TRUE(m_workbook.Qry_IsSceneEmpty(1, empty).m_ok);
  EXPECT_EQ(empty, 0);
  ExpectRefusal(m_workbook.Qry_IsSceneEmpty(2, empty), 5140, "Drawing 2 access exception");
}

// With one drawing the refusal is 5634 even though index 0 is valid; with five, a bad index gives
// 5513 instead. Identifiers stay with their drawings, so deleting by the identifier found at index
// 2 removes "c" and nothing else.
TEST_F(WorkbookOperationsTest, DeletingKeepsTheLastDrawing)
{
  Fill({"only"});
  ExpectRefusal(m_workbook.Exec_DeleteDrawingAt(0), 5634, "Unable to delete drawing");
  EXPECT_EQ(Names(m_workbook), Strings{"only"});

  Fill({"b", "c", "d", "e"});
  ExpectRefusal(m_workbook.Exec_DeleteDrawingAt(5), 5513, "Scene number (5) out of range (0 - 4)");
  EXPECT_TRUE(m_workbook.Exec_DeleteDrawingById(m_workbook.Qry_DrawingAt(2)->Qry_Id()).m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"only", "b", "d", "e"}));
  ExpectRefusal(m_workbook.Exec_DeleteDrawingById(77), 5644, "Drawing ID (77) not found");
}

TEST_F(WorkbookOperationsTest, ShiftingMovesByTheOffsetWithinTheList)
{
  struct Case {
    const char* name;
    std::int16_t offset;
    Strings order;
    int refusedIndex;  // the index a 5140 names; -100 when the shift succeeds
  };
  // The drawing moved is "c" at index 2, and index plus offset is its new place: 2 + 2 = 4 is the
  // last, 2 - 2 = 0 the first. Past the front the refusal names the place itself, 2 - 3 = -1. Past
  // the end it names one more than the place: 2 + 3 = 5 is reported as 6.
  const Case cases[] = {
      {"one on", 1, {"a", "b", "d", "c", "e"}, -100},          {"to the last", 2, {"a", "b", "d", "e", "c"}, -100},
      {"to the first", -2, {"c", "a", "b", "d", "e"}, -100},   {"one back", -1, {"a", "c", "b", "d", "e"}, -100},
      {"before the first", -3, {"a", "b", "c", "d", "e"}, -1}, {"beyond the last", 3, {"a", "b", "c", "d", "e"}, 6},
      {"nowhere", 0, {"a", "b", "c", "d", "e"}, -100},
  };
  for (const Case& c : cases) {
    // A new workbook for each case, so that one shift does not change the starting order of the
    // next.
    kWrkBk workbook;
    for (const char* name : {"a", "b", "c", "d", "e"})
      workbook.Exec_AppendDrawing(Diagram(name));
    const std::vector<DWORD> ids = Ids(workbook);
    const kResult result = workbook.Exec_ShiftDrawing(2, c.offset);
    if (c.refusedIndex == -100)
      EXPECT_TRUE(result.m_ok) << c.name << ": " << result.m_msgText;
    else
      ExpectRefusal(result, 5140, "Drawing " + std::to_string(c.refusedIndex) + " access exception");
    EXPECT_EQ(Names(workbook), c.order) << c.name;
    // The order is compared by name above; this checks that the moved drawing was not given a new
    // identifier, by which other calls find it.
    for (DWORD id : Ids(workbook))
      EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << c.name << ": identifiers are kept";
  }
}

TEST_F(WorkbookOperationsTest, AnIndexWrapsAsSixteenBits)
{
  Fill({"a", "b", "c"});
  kDrawing* drawing = nullptr;
  // 2 + 32767 = 32769 does not fit into a signed 16-bit index and becomes 32769 - 65536 = -32767,
  // which is refused as out of range.
  ExpectRefusal(m_workbook.Exec_ShiftDrawing(2, 32767), 5140, "Drawing -32767 access exception");
  EXPECT_FALSE(m_workbook.Qry_DrawingByIndex(-1, drawing).m_ok);
  // Moving index 2 to the front turns a, b, c into c, a, b; moving index 1, now "a", to the end
  // gives c, b, a.
  EXPECT_TRUE(m_workbook.Exec_ShiftDrawingToFirst(2).m_ok);
  EXPECT_TRUE(m_workbook.Exec_ShiftDrawingToLast(1).m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"c", "b", "a"}));
}

// Blanks and line ends are cut from the outside, and "=" and ";" are removed inside. The broadcast
// joins old and new name with "=", so a name that held one would make the pair ambiguous. The
// drawing is renamed before the broadcast and hears it as "newname".
TEST_F(WorkbookOperationsTest, RenamingCleansTheNameAndBroadcastsThePair)
{
  FillNoted({"first", "second"});
  EXPECT_TRUE(m_workbook.Exec_RenameDrawingAt(0, "  new=na;me \r\n").m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"newname", "second"}));
  EXPECT_EQ(m_log, (Strings{"newname: SCNMCHANGE(first=newname)", "second: SCNMCHANGE(first=newname)"}));

  m_log.clear();
  ExpectRefusal(m_workbook.Exec_RenameDrawingAt(0, ";;;"), 5643, "Drawing rename failed - new name is empty");
  // Cleaned, this is the name the drawing already has. That counts as success rather than as a
  // clash with itself, and no broadcast follows.
  EXPECT_TRUE(m_workbook.Exec_RenameDrawingAt(0, " newname ").m_ok);
  // The clash is tested on the cleaned name: "sec=ond" becomes "second", which the other drawing
  // holds.
  ExpectRefusal(m_workbook.Exec_RenameDrawingAt(0, "sec=ond"), 5642,
                "Drawing rename failed - a drawing with name second already exists");
  ExpectRefusal(m_workbook.Exec_RenameDrawingAt(2, "x"), 5140, "Drawing 2 access exception");
  EXPECT_EQ(Names(m_workbook), (Strings{"newname", "second"}));
  EXPECT_TRUE(m_log.empty()) << "no broadcast without a change";
}

// The clone takes the index after its source, 1 here, and brings its properties along. Its
// identifier is the next unused one, 3 after the two drawings filled in. The checks for a taken
// and for an empty name both work on the cleaned name.
TEST_F(WorkbookOperationsTest, ACloneFollowsItsSourceUnderACleanUniqueName)
{
  Fill({"a", "b"});
  m_workbook.Qry_DrawingAt(0)->SetProperty(1014, "5");
  EXPECT_TRUE(m_workbook.Exec_CloneDrawingAt(0, " a=copy ").m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"a", "acopy", "b"}));
  EXPECT_EQ(m_workbook.Qry_DrawingAt(1)->Qry_Property(1014), "5");
  EXPECT_EQ(m_workbook.Qry_DrawingAt(1)->Qry_Id(), 3u) << "a new identifier";

  ExpectRefusal(m_workbook.Exec_CloneDrawingAt(0, "b"), 5629,
                "Drawing add failed - a drawing with name b already exists");
  ExpectRefusal(m_workbook.Exec_CloneDrawingAt(0, "=;"), 5630, "Drawing add failed - new name is empty");
  ExpectRefusal(m_workbook.Exec_CloneDrawingById(42, "c"), 5644, "Drawing ID (42) not found");
  // The source is the last drawing, so the place after it is the end of the list.
  EXPECT_TRUE(m_workbook.Exec_CloneDrawingById(m_workbook.Qry_DrawingAt(2)->Qry_Id(), "c").m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"a", "acopy", "b", "c"}));
}

TEST_F(WorkbookOperationsTest, AppendedCopiesTakeUniqueNamesAndHearEveryRename)
{
  FillNoted({"plan"});
  kWrkBk source;
  source.Exec_AppendDrawing(std::make_unique<NotingDrawing>("plan 7", m_log));
  source.Exec_AppendDrawing(std::make_unique<NotingDrawing>("notes", m_log));
  // Gives the target the same name as the first drawing of the source, which forces the clash this
  // test is about.
  m_workbook.Exec_RenameDrawingAt(0, "plan 7");
  m_log.clear();
  // Asked for before the copies arrive; afterwards the name is taken and the same question would
  // give another answer.
  const std::string unique = m_workbook.Qry_UniqueDrawingName("plan");

  // "plan 7" is taken, so its copy gets a name made from the stem "plan" without the number.
  // Property 1003 keeps the name each copy had in the source, whether it was renamed or not.
  m_workbook.Exec_AppendCopies(source);
  EXPECT_EQ(Names(m_workbook), (Strings{"plan 7", unique, "notes"}));
  EXPECT_NE(unique, "plan 7");
  EXPECT_EQ(m_workbook.Qry_DrawingAt(1)->Qry_Property(1003), "plan 7");
  EXPECT_EQ(m_workbook.Qry_DrawingAt(2)->Qry_Property(1003), "notes");
  EXPECT_EQ(m_workbook.Qry_DrawingAt(2)->Qry_Id(), 3u);
  const std::string pair = "plan 7=" + unique;
  // Both copies hear the pair, even "notes", which comes after the renamed one. The drawing that
  // was there before writes to the same log and is absent from it, so references it may hold to
  // its own "plan 7" are not redirected.
  EXPECT_EQ(m_log, (Strings{unique + ": SCNMCHANGE(" + pair + ")", "notes: SCNMCHANGE(" + pair + ")"}));
  EXPECT_EQ(Names(source), (Strings{"plan 7", "notes"})) << "the source keeps its drawings";
}

// Source and target hold the same GUID name, so the copy has to take another one. The flag
// describes the current name and must not be carried over from the source.
TEST_F(WorkbookOperationsTest, ACopyRenamedFromAGuidNameLosesTheGuidFlag)
{
  Fill({"0A1B2C3D-0000-1111-2222-333344445555"});
  kWrkBk source;
  auto guidNamed = Diagram("x");
  guidNamed->Exec_SetName("0A1B2C3D-0000-1111-2222-333344445555");
  source.Exec_AppendDrawing(std::move(guidNamed));
  m_workbook.Exec_AppendCopies(source);
  const kDrawing* appended = m_workbook.Qry_DrawingAt(1);
  EXPECT_NE(appended->GetName(), m_workbook.Qry_DrawingAt(0)->GetName());
  EXPECT_EQ(appended->Qry_DrawingFlags() & kDrawing::kNameIsGuid, 0u) << appended->GetName();
}

TEST_F(WorkbookOperationsTest, FilesAppendAndInsertTheirDrawingsAndLeaveNothingBehind)
{
  int alive = 0;
  FileLoaderInstall loader(alive);
  Fill({"a", "b"});
  EXPECT_TRUE(m_workbook.Exec_AppendFromFile("two.kvd").m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"a", "b", "x", "y"}));
  EXPECT_EQ(m_workbook.Qry_DrawingAt(3)->Qry_Property(1003), "y");

  // The drawings go in one by one directly behind the anchor at index 0: first x, then y in front
  // of x, which gives a, y, x. The names are not made unique here, so x and y now occur twice.
  EXPECT_TRUE(m_workbook.Exec_InsertFromFile("two.kvd", 0).m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"a", "y", "x", "b", "x", "y"})) << "after the anchor, reversed";
  // As a signed 16-bit value 0x8003 is -32765. The remaining 3 picks no anchor: both drawings land
  // at the front, this time in file order.
  EXPECT_TRUE(m_workbook.Exec_InsertFromFile("two.kvd", static_cast<std::int16_t>(0x8003)).m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"x", "y", "a", "y", "x", "b", "x", "y"})) << "the sign bit: before the first";
  EXPECT_EQ(alive, 0);

  const Strings before = Names(m_workbook);
  // A file that does not load and a document without a workbook get the same refusal. Only the
  // number tells appending (5632) from inserting (5640).
  ExpectRefusal(m_workbook.Exec_AppendFromFile("missing.kvd"), 5632, "Unable to load for append (missing.kvd)");
  ExpectRefusal(m_workbook.Exec_AppendFromFile("empty.kvd"), 5632, "Unable to load for append (empty.kvd)");
  ExpectRefusal(m_workbook.Exec_InsertFromFile("empty.kvd", 1), 5640, "Unable to load for insert (empty.kvd)");
  // Eight drawings are in the list by now, so index 8 is the first one out of range, although the
  // file itself would load.
  ExpectRefusal(m_workbook.Exec_InsertFromFile("two.kvd", 8), 5140, "Drawing 8 access exception");
  EXPECT_EQ(Names(m_workbook), before);
  // Also zero after the refusals, so a loaded document is released on the failing paths as well.
  EXPECT_EQ(alive, 0);
}

// Scene zero is the first diagram and not the first drawing: with only a form present there is no
// model to follow and adding is refused. Once "site" stands at index 1, the new scene takes its
// scale, its scene type and its layer names in their order.
TEST_F(WorkbookOperationsTest, AnAddedSceneIsShapedLikeSceneZero)
{
  m_workbook.Exec_AppendDrawing(Form("form"));
  ExpectRefusal(m_workbook.Exec_AddScene("new"), 5140, "Drawing 0 access exception");
  auto scene = std::make_unique<kDrawing>("site", kDgmScale(2, 3, 20.0, 762));
  scene->SetPropertyInt(82, 3);
  scene->Exec_AddLayer("Streets");
  scene->Exec_AddLayer("Notes");
  // Gives the model something that must not be copied; without this shape the check for empty
  // bounds at the end would prove nothing.
  scene->Exec_AddShapeToLayer("Notes", std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  m_workbook.Exec_AppendDrawing(std::move(scene));

  ExpectRefusal(m_workbook.Exec_AddScene(" ;= "), 5630, "Drawing add failed - new name is empty");
  ExpectRefusal(m_workbook.Exec_AddScene("si=te"), 5629, "Drawing add failed - a drawing with name site already");
  EXPECT_TRUE(m_workbook.Exec_AddScene(" new;one ").m_ok);
  ASSERT_EQ(Names(m_workbook), (Strings{"form", "site", "newone"}));
  kDrawing* added = m_workbook.Qry_DrawingAt(2);
  EXPECT_EQ(added->Qry_Scale(), kDgmScale(2, 3, 20.0, 762));
  EXPECT_EQ(added->Qry_Property(82), "3");
  Strings layers;
  added->Qry_LayerNames(layers);
  EXPECT_EQ(layers, (Strings{"Streets", "Notes"}));
  EXPECT_TRUE(added->Qry_Bounds().IsEmpty()) << "the layers are empty";
}

// The new number is the index plus one, and drawings that do not match still use up a position:
// index 2 becomes "Plan 3" and index 4 "Plan 5". The stem matches in any case and with no number
// at all, but "Plan x" stays because its ending is not a number.
TEST_F(WorkbookOperationsTest, RenumberingNamesTheStemDrawingsByPosition)
{
  Fill({"Plan 3", "other", "plan", "Plan x", "Plan 1"});
  EXPECT_TRUE(m_workbook.Exec_RenumberDrawings("Plan").m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"Plan 1", "other", "Plan 3", "Plan x", "Plan 5"}));
}

// String 127 supplies the stem when none is given. "Drawing 9" stands at index 1 and so becomes
// "Drawing 2".
TEST_F(WorkbookOperationsTest, AnEmptyStemRenumbersTheDefaultNames)
{
  m_strings.Set(127, "Drawing");
  Fill({"x", "Drawing 9"});
  EXPECT_TRUE(m_workbook.Exec_RenumberDrawings("").m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"x", "Drawing 2"}));
}

// Numbering goes on after the 3 already in use, so "b" and "c" get 4 and 5, and the workbook's
// property 76 holds 6 as the next free number. A drawing that lacks a group also gets its own name
// as the group name in property 77.
TEST_F(WorkbookOperationsTest, DrawingsWithoutAFormGroupGetTheNextNumbers)
{
  Fill({"a", "b", "c"});
  m_workbook.Qry_DrawingAt(0)->SetProperty(78, "3");
  m_workbook.Qry_DrawingAt(0)->SetProperty(77, "old group");
  m_workbook.Exec_AssignFormGroupIds();
  EXPECT_EQ(m_workbook.Qry_DrawingAt(0)->Qry_Property(77), "old group");
  EXPECT_EQ(m_workbook.Qry_DrawingAt(1)->Qry_Property(77), "b");
  EXPECT_EQ(m_workbook.Qry_DrawingAt(1)->Qry_Property(78), "4");
  EXPECT_EQ(m_workbook.Qry_DrawingAt(2)->Qry_Property(78), "5");
  EXPECT_EQ(m_workbook.Qry_Property(76), "6");
}

// Installs an importer for one test that notes the paths it is given and imports "plan.DXF" only.
TEST_F(WorkbookOperationsTest, TextSetAddressesADrawingByItsIndexCountingForms)
{
  m_strings.Set(5122, "Layer %1 not found");
  m_strings.Set(5220, "Item %1 is not found in layer %2");
  m_workbook.Exec_AppendDrawing(Form("form"));
  Fill({"a"});
  // Both drawings get the same layer and item name, so only the drawing chosen by the command
  // decides which text changes.
  for (kDrawing* drawing : {m_workbook.Qry_DrawingAt(0), m_workbook.Qry_DrawingAt(1)}) {
    auto item = std::make_unique<FakeMember>(SRect(0, 10, 10, 0));
    item->SetProperty(17, "Title");
    drawing->Exec_AddLayer("Form Entry")->Exec_AddShape(std::move(item), false);
  }
  const auto textOf = [&](int index) {
    // An item that was never given a text has no text object, and "none" tells that apart from an
    // empty string.
    const ksText* text =
        m_workbook.Qry_DrawingAt(index)->Qry_LayerShapeByName("Form Entry", "Title")->Qry_Style().Qry_Text();
    return text ? text->Qry_String() : std::string("none");
  };

  ASSERT_TRUE(m_workbook.Exec_TextSet("Scene=1;LayerName=Form Entry;ItemName=Title;ItemText=b").m_ok);
  EXPECT_EQ(textOf(1), "b") << "the second drawing, though the first is a form";
  EXPECT_EQ(textOf(0), "none");
  ASSERT_TRUE(m_workbook.Exec_TextSet("LayerName=Form Entry;ItemName=Title;ItemText=c").m_ok);
  EXPECT_EQ(textOf(0), "c") << "drawing 0 by default";

  // The three refusals follow the path of the command: first the drawing is looked up, then the
  // layer in it (5122), then the item in the layer (5220). A bad drawing index is refused even
  // when no item is named.
  kResult result = m_workbook.Exec_TextSet("Scene=1;LayerName=Form Lines;ItemName=Title;ItemText=b");
  EXPECT_EQ(result.m_msgNumber, 5122u);
  EXPECT_NE(result.m_msgText.find("Layer Form Lines not found"), std::string::npos) << result.m_msgText;
  result = m_workbook.Exec_TextSet("Scene=1;LayerName=Form Entry;ItemName=Other;ItemText=b");
  EXPECT_EQ(result.m_msgNumber, 5220u) << "the layer's refusal comes through";
  ExpectRefusal(m_workbook.Exec_TextSet("Scene=2;LayerName=Form Entry"), 5140, "Drawing 2 access exception");
}

class DxfImporterInstall {
public:
  // The lambda writes to this object through its captured pointer, so the object must stay in
  // place while it is installed. The notes are declared before m_previous and therefore exist when
  // the importer goes in.
  DxfImporterInstall()
      : m_previous(SetDxfImportServices(
            {[this](const std::string& path, const kDgmScale& scale, int showProgress,
                    std::string& message) -> std::unique_ptr<kShape> {
              paths.push_back(path);
              progress.push_back(showProgress);
              ratio = scale.Qry_Ratio();
              if (path != "plan.DXF") {
                // A null shape means failure, and the reason travels back in the message; the
                // workbook passes it on as the text of refusal 5639.
                message = "bad header";
                return nullptr;
              }
              return std::make_unique<FakeMember>(SRect(0, 5, 5, 0));
            }}))
  {}
  ~DxfImporterInstall() { SetDxfImportServices(m_previous); }

  Strings paths;
  std::vector<int> progress;
  double ratio = 0;

private:
  DxfImportServices m_previous;
};

// The number given to the import counts scenes, so with the form in front "plain" is 0 and "site"
// is 1. The two have different scales, 20 and 40, which shows whose scale reached the importer.
TEST_F(WorkbookOperationsTest, ADxfFileLandsUnselectedOnTheStreetsLayer)
{
  DxfImporterInstall importer;
  m_workbook.Exec_AppendDrawing(Form("form"));
  m_workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("plain", kDgmScale(2, 3, 20.0, 762)));
  auto streets = std::make_unique<kDrawing>("site", kDgmScale(2, 3, 40.0, 762));
  // The pointer stays usable after the move below, because only ownership of the drawing changes
  // hands and not its place in memory.
  kLayer* layer = streets->Exec_AddLayer("Streets");
  m_workbook.Exec_AppendDrawing(std::move(streets));

  // Trailing blanks are cut before the path is used, and the extension matches in either case, as
  // "plan.DXF" and "other.dxf" show.
  EXPECT_TRUE(m_workbook.Exec_ImportDxf(1, "plan.DXF   ").m_ok);
  EXPECT_EQ(importer.paths, Strings{"plan.DXF"});
  EXPECT_EQ(importer.progress, std::vector<int>{0}) << "an automation import shows no progress";
  EXPECT_EQ(importer.ratio, 40.0) << "the scene's scale";
  ASSERT_EQ(layer->Qry_Shapes().Qry_Members().size(), 1u);
  std::vector<DWORD> selected;
  layer->Qry_Shapes().Qry_SelectedIds(selected);
  EXPECT_TRUE(selected.empty());

  // Fault mended: a scene without streets answered success and kept nothing.
  ExpectRefusal(m_workbook.Exec_ImportDxf(0, "plan.DXF"), 61832,
                "Import error: the scene has no layer named Streets to import into");
  // The leading blank survives in the message, so only the end is trimmed. Scene 0 has no Streets
  // layer either, yet the extension is what gets refused: it is checked first.
  ExpectRefusal(m_workbook.Exec_ImportDxf(0, " plan.dwg "), 5198,
                "Import error: Unrecognized file extension ( plan.dwg)");
  ExpectRefusal(m_workbook.Exec_ImportDxf(0, "dxf"), 5198, "Import error: Unrecognized file extension (dxf)");
  ExpectRefusal(m_workbook.Exec_ImportDxf(1, "other.dxf"), 5639, "bad header");
  ExpectRefusal(m_workbook.Exec_ImportDxf(2, "plan.DXF"), 5140, "Drawing 2 access exception");
  EXPECT_EQ(importer.paths, (Strings{"plan.DXF", "other.dxf"})) << "refused extensions and scenes reach no importer";
}

// Inner blanks stay as they are: taking "=" out of "a = b" leaves two blanks in a row. A name made
// up only of removed characters becomes empty, which the callers above refuse.
TEST(DrawingNameTest, SanitizingRemovesSeparatorsAndOuterBlanks)
{
  EXPECT_EQ(SanitizeDrawingName("  a = b ; c\r\n "), "a  b  c");
  EXPECT_EQ(SanitizeDrawingName("=;\r\n"), "");
}
}  // namespace
}  // namespace workbook_test
