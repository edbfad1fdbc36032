/*
 * Exercises the workbook's operations by index, identifier and scene number, from lookups through
 * shifting to cloning, plus the name cleaning that renaming and cloning rely on. The tests fill a
 * workbook with fake drawings, call an operation and compare its result record, its output
 * argument and the resulting order of names. Refusal texts are put together from the string table
 * that the fixture fills, so the wording set there and the wording expected in the tests have to
 * change together.
 */
#include "drawing/kDrawing.h"
#include "drawing/kLayer.h"
#include "drawing/kWrkBk.h"
#include "drawing/tests/WorkbookFakes.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace workbook_test {
namespace {
using Strings = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so each one starts with an empty workbook whose
// identifiers count up afresh.
class WorkbookOperationsTest : public ::testing::Test {
protected:
  WorkbookOperationsTest()
  {
    // The prefix of a refusal: %1 takes the message number and the message's own text follows,
    // which is how ExpectRefusal composes its expectation.
    m_strings.Set(6786, "Error %1 - ");
    m_strings.Set(5140, "Drawing %1 access exception");
    m_strings.Set(5513, "Scene number (%1) out of range (0 - %2)");
    m_strings.Set(5629, "Drawing add failed - a drawing with name %1 already exists");
    m_strings.Set(5630, "Drawing add failed - new name is empty");
    m_strings.Set(5634, "Unable to delete drawing");
    m_strings.Set(5642, "Drawing rename failed - a drawing with name %1 already exists");
    m_strings.Set(5643, "Drawing rename failed - new name is empty");
    m_strings.Set(5644, "Drawing ID (%1) not found");
  }

  // Adds diagrams only, so in a test filled by this helper alone a scene number equals the drawing
  // index.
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

  // Members are destroyed in reverse order: the string table outlives the workbook, while m_log
  // goes before it, so a drawing that refers to m_log must not write to it from its destructor.
  FakeStringTable m_strings;
  kWrkBk m_workbook;
  Strings m_log;
};

// A refusal of module 1 with the number and the text expected inside it.
void ExpectRefusal(const kResult& result, UINT number, const std::string& text)
{
  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, number);
  // rfind with position 0 can match only at the start, so this is a prefix test: the text may go
  // on after the expected part.
  EXPECT_EQ(result.m_msgText.rfind("Error " + std::to_string(number) + " - " + text, 0), 0u) << result.m_msgText;
  EXPECT_NE(result.m_msgText.find("@1-"), std::string::npos) << "module 1: " << result.m_msgText;
}

TEST_F(WorkbookOperationsTest, LookupsByIndexIdentifierAndSceneNumber)
{
  // The list is form, diagram, form, diagram, so scene numbers 0 and 1 stand for drawing indexes 1
  // and 3.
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
  // A form has an identifier but no scene number, so its identifier is refused as not found
  // although the drawing exists.
  ExpectRefusal(m_workbook.Qry_SceneNbrById(formId, number), 5644, "Drawing ID (" + std::to_string(formId) + ")");

  std::string name;
  EXPECT_TRUE(m_workbook.Qry_SceneName(0, name).m_ok);
  EXPECT_EQ(name, "scene a");
  // The semicolon separates the names in this list, so "scene; b" loses its own.
  EXPECT_EQ(m_workbook.Qry_SceneNameList(), "scene a;scene b");
}

TEST_F(WorkbookOperationsTest, CheckingAnIndexNamesTheLastOne)
{
  Fill({"a", "b", "c", "d", "e"});
  EXPECT_TRUE(m_workbook.Qry_CheckDrawingIndex(4).m_ok);
  // The range in the message ends at the last index, 4 for five drawings, and not at the count.
  ExpectRefusal(m_workbook.Qry_CheckDrawingIndex(5), 5513, "Scene number (5) out of range (0 - 4)");
  ExpectRefusal(m_workbook.Qry_CheckDrawingIndex(-1), 5513, "Scene number (-1) out of range (0 - 4)");
}

TEST_F(WorkbookOperationsTest, ASceneIsEmptyWithoutShapes)
{
  Fill({"empty", "full"});
  kDrawing* full = m_workbook.Qry_DrawingAt(1);
  full->Exec_AddLayer("Streets");
  // The member needs a rectangle with some extent, because a scene is judged empty by its bounds.
  full->Exec_AddShapeToLayer("Streets", std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  int empty = -1;
  EXPECT_TRUE(m_workbook.Qry_IsSceneEmpty(0, empty).m_ok);
  EXPECT_EQ(empty, 1);
  EXPECT_TRUE(m_workbook.Qry_IsSceneEmpty(1, empty).m_ok);
  EXPECT_EQ(empty, 0);
  ExpectRefusal(m_workbook.Qry_IsSceneEmpty(2, empty), 5140, "Drawing 2 access exception");
}

TEST_F(WorkbookOperationsTest, DeletingKeepsTheLastDrawing)
{
  Fill({"only"});
  // Index 0 is valid here; the refusal comes from the rule that a workbook keeps at least one
  // drawing.
  ExpectRefusal(m_workbook.Exec_DeleteDrawingAt(0), 5634, "Unable to delete drawing");
  EXPECT_EQ(Names(m_workbook), Strings{"only"});

  // These join "only", which makes five drawings with indexes 0 to 4, so index 2 below is "c".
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
  // Each case moves "c" from index 2 towards 2 + offset: -2 leads to 0, the head, and 2 leads to
  // 4, the tail, while -3 leads to -1, which the refusal names. A refused shift must leave the
  // order as it was.
  const Case cases[] = {
      {"one on", 1, {"a", "b", "d", "c", "e"}, -100},          {"to the last", 2, {"a", "b", "d", "e", "c"}, -100},
      {"to the first", -2, {"c", "a", "b", "d", "e"}, -100},   {"one back", -1, {"a", "c", "b", "d", "e"}, -100},
      {"before the first", -3, {"a", "b", "c", "d", "e"}, -1}, {"beyond the last", 3, {"a", "b", "c", "d", "e"}, 6},
      {"nowhere", 0, {"a", "b", "c", "d", "e"}, -100},
  };
  for (const Case& c : cases) {
    // A shift reorders the list, so each case gets its own workbook to keep the cases independent
    // of one another.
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
    for (DWORD id : Ids(workbook))
      EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << c.name << ": identifiers are kept";
  }
}

TEST_F(WorkbookOperationsTest, AnIndexWrapsAsSixteenBits)
{
  Fill({"a", "b", "c"});
  kDrawing* drawing = nullptr;
  // 2 + 32767 is 32769, which does not fit 16 signed bits and wraps to 32769 - 65536 = -32767, the
  // index named in the refusal.
  ExpectRefusal(m_workbook.Exec_ShiftDrawing(2, 32767), 5140, "Drawing -32767 access exception");
  EXPECT_FALSE(m_workbook.Qry_DrawingByIndex(-1, drawing).m_ok);
  // From a, b, c the first call brings index 2 to the head, giving c, a, b; the second sends index
  // 1, now "a", to the end, giving c, b, a.
  EXPECT_TRUE(m_workbook.Exec_ShiftDrawingToFirst(2).m_ok);
  EXPECT_TRUE(m_workbook.Exec_ShiftDrawingToLast(1).m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"c", "b", "a"}));
}

TEST_F(WorkbookOperationsTest, RenamingCleansTheNameAndBroadcastsThePair)
{
  FillNoted({"first", "second"});
  EXPECT_TRUE(m_workbook.Exec_RenameDrawingAt(0, "  new=na;me \r\n").m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"newname", "second"}));
  // The renamed drawing hears the broadcast too and already answers to its new name, so the name
  // is changed before the pair is sent.
  EXPECT_EQ(m_log, (Strings{"newname: SCNMCHANGE(first=newname)", "second: SCNMCHANGE(first=newname)"}));

  m_log.clear();
  ExpectRefusal(m_workbook.Exec_RenameDrawingAt(0, ";;;"), 5643, "Drawing rename failed - new name is empty");
  // Cleaned, this is the drawing's current name: accepted, but neither a clash with itself nor a
  // change worth a broadcast.
  EXPECT_TRUE(m_workbook.Exec_RenameDrawingAt(0, " newname ").m_ok);
  ExpectRefusal(m_workbook.Exec_RenameDrawingAt(0, "sec=ond"), 5642,
                "Drawing rename failed - a drawing with name second already exists");
  ExpectRefusal(m_workbook.Exec_RenameDrawingAt(2, "x"), 5140, "Drawing 2 access exception");
  EXPECT_EQ(Names(m_workbook), (Strings{"newname", "second"}));
  EXPECT_TRUE(m_log.empty()) << "no broadcast without a change";
}

TEST_F(WorkbookOperationsTest, ACloneFollowsItsSourceUnderACleanUniqueName)
{
  Fill({"a", "b"});
  // A property set on the source shows below that the clone carries the content over, not just the
  // name.
  m_workbook.Qry_DrawingAt(0)->SetProperty(1014, "5");
  EXPECT_TRUE(m_workbook.Exec_CloneDrawingAt(0, " a=copy ").m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"a", "acopy", "b"}));
  EXPECT_EQ(m_workbook.Qry_DrawingAt(1)->Qry_Property(1014), "5");
  // "a" and "b" took identifiers 1 and 2, so the clone gets 3 although it stands at index 1.
  EXPECT_EQ(m_workbook.Qry_DrawingAt(1)->Qry_Id(), 3u) << "a new identifier";

  ExpectRefusal(m_workbook.Exec_CloneDrawingAt(0, "b"), 5629,
                "Drawing add failed - a drawing with name b already exists");
  ExpectRefusal(m_workbook.Exec_CloneDrawingAt(0, "=;"), 5630, "Drawing add failed - new name is empty");
  ExpectRefusal(m_workbook.Exec_CloneDrawingById(42, "c"), 5644, "Drawing ID (42) not found");
  // Index 2 is "b", since "acopy" pushed it back one place; its clone therefore lands at the end.
  EXPECT_TRUE(m_workbook.Exec_CloneDrawingById(m_workbook.Qry_DrawingAt(2)->Qry_Id(), "c").m_ok);
  EXPECT_EQ(Names(m_workbook), (Strings{"a", "acopy", "b", "c"}));
}

TEST(DrawingNameTest, SanitizingRemovesSeparatorsAndOuterBlanks)
{
  // Only the separators go, so the blanks on both sides of "=" and ";" remain as double blanks
  // inside the name.
  EXPECT_EQ(SanitizeDrawingName("  a = b ; c\r\n "), "a  b  c");
  EXPECT_EQ(SanitizeDrawingName("=;\r\n"), "");
}
}  // namespace
}  // namespace workbook_test
