/*
 * Checks how a workbook keeps its ordered list of drawings: where an added drawing lands, which id
 * it is issued, and how drawings are moved, removed, searched, named and numbered. A test fills
 * the fixture's workbook, calls the operation and compares the result, often with the name list
 * for the order and the id list for the identity. GoogleTest builds a new fixture for each test,
 * so ids start at 1 again and an expected id tells when that drawing was added. Moves and free
 * names run as tables of cases over the same fixture.
 */
#include "drawing/workbook/kWrkBk.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/WorkbookFakes.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>

namespace workbook_test {
namespace {
using Strings = std::vector<std::string>;

class WorkbookTest : public ::testing::Test {
protected:
  // The default-name cases of UniqueNameTest expect this text as their stem, so changing it
  // changes their results.
  WorkbookTest() { m_strings.Set(127, "Drawing"); }

  // Appends drawings of these names (diagrams) in order.
  void Fill(const Strings& names)
  {
    for (const std::string& name : names)
      m_workbook.Exec_AppendDrawing(Diagram(name));
  }

  // Declared before the workbook, so it is built first and destroyed last: the strings are there
  // for the workbook's whole life.
  FakeStringTable m_strings;
  kWrkBk m_workbook;
};

TEST_F(WorkbookTest, FormsGoBeforeTheFirstFormOfAGreaterPriorityInAddingOrder)
{
  // "twenty" gets id 2 and "ten a" id 3, but "ten a" goes in front because 20 is the first
  // priority above 10. "fifteen", sixth to be added, likewise stops before "twenty", which gives
  // the id order 1, 3, 4, 6, 2, 5, 7.
  m_workbook.Exec_InsertDrawingByPriority(Diagram("scene"));
  m_workbook.Exec_InsertDrawingByPriority(Form("twenty", "20"));
  m_workbook.Exec_InsertDrawingByPriority(Form("ten a", "10"));
  // Equal to 10 and not greater, so "ten a" does not stop it and the two keep their adding order.
  m_workbook.Exec_InsertDrawingByPriority(Form("ten b", "10.0"));
  m_workbook.Exec_InsertDrawingByPriority(Form("no priority"));
  m_workbook.Exec_InsertDrawingByPriority(Form("fifteen", "15"));
  m_workbook.Exec_InsertDrawingByPriority(Diagram("late scene"));
  EXPECT_EQ(Names(m_workbook), (Strings{"scene", "ten a", "ten b", "fifteen", "twenty", "no priority", "late scene"}));
  EXPECT_EQ(Ids(m_workbook), (std::vector<DWORD>{1, 3, 4, 6, 2, 5, 7})) << "every placement issues a new id";
}

TEST_F(WorkbookTest, APriorityOnADiagramPlacesNothing)
{
  m_workbook.Exec_InsertDrawingByPriority(Form("fifty", "50"));
  auto diagram = Diagram("scene");
  // Property 1014 holds the priority. On a form, 1 would go before 50; on a diagram it is ignored
  // and the drawing goes to the end.
  diagram->SetProperty(1014, "1");
  m_workbook.Exec_InsertDrawingByPriority(std::move(diagram));
  EXPECT_EQ(Names(m_workbook), (Strings{"fifty", "scene"}));
}

TEST_F(WorkbookTest, AddingSendsFirstUseToThePlacedDrawingOnly)
{
  Strings log;
  m_workbook.Exec_AppendDrawing(std::make_unique<NotedDrawing>("old", log));
  auto added = std::make_unique<NotedDrawing>("new", log);
  added->SetPropertyInt(82, 1);
  added->SetProperty(1014, "1");
  kBroadcastResources resources;
  kDrawing* placed = m_workbook.Exec_AddDrawing(std::move(added), &resources);
  // The single entry shows two things: plain appending sent "old" nothing, and "old" did not hear
  // of the drawing added after it.
  EXPECT_EQ(log, Strings{"new: PREPARE_FIRSTUSE()"});
  EXPECT_EQ(m_workbook.Qry_DrawingAt(1), placed);
  EXPECT_EQ(m_workbook.Exec_AddDrawing(nullptr, nullptr), nullptr);
  // Without resources from the caller the drawing must still get its message.
  m_workbook.Exec_AddDrawing(std::make_unique<NotedDrawing>("own record", log), nullptr);
  EXPECT_EQ(log.back(), "own record: PREPARE_FIRSTUSE()");
}

TEST_F(WorkbookTest, AddingIssuesIdsAfterTheLastAndPlacingKeepsTheDrawingsOwn)
{
  Fill({"a", "b", "c"});
  m_workbook.Exec_AppendDrawing(Diagram("head"), true);
  // The position is a drawing's id, not an index: 2 is "b" and, below, 1 is "a". An id that no
  // drawing has, such as 99, puts the new drawing at the end.
  m_workbook.Exec_InsertDrawingBefore(Diagram("before b"), 2);
  m_workbook.Exec_InsertDrawingAfter(Diagram("after a"), 1);
  m_workbook.Exec_InsertDrawingAfter(Diagram("after none"), 99);
  EXPECT_EQ(Names(m_workbook), (Strings{"head", "a", "after a", "before b", "b", "c", "after none"}));
  EXPECT_EQ(Ids(m_workbook), (std::vector<DWORD>{4, 1, 6, 5, 2, 3, 7}));

  auto placed = Diagram("placed");
  placed->SetId(20);
  // Placing keeps the id the drawing brings. It goes before the drawing with id 2, and since 20 is
  // above the last issued id, 7, the last id rises to 20.
  EXPECT_TRUE(m_workbook.Exec_PlaceDrawing(placed, 2));
  EXPECT_EQ(m_workbook.Qry_LastId(), 20u);
  auto low = Diagram("low");
  low->SetId(10);
  // Position 0 names no drawing, so "low" goes to the end.
  EXPECT_TRUE(m_workbook.Exec_PlaceDrawing(low, 0));
  EXPECT_EQ(m_workbook.Qry_LastId(), 20u) << "a lower id leaves the last id";
  auto clash = Diagram("clash");
  // Id 3 already belongs to "c". Ids must stay unique, so the placing is refused and the list is
  // unchanged.
  clash->SetId(3);
  EXPECT_FALSE(m_workbook.Exec_PlaceDrawing(clash, 2));
  ASSERT_NE(clash, nullptr) << "a refused drawing stays the caller's";
  EXPECT_EQ(Names(m_workbook), (Strings{"head", "a", "after a", "before b", "placed", "b", "c", "after none", "low"}));
  // The next id is the last id plus one, 20 + 1 = 21; the gaps between 7 and 20 are not filled.
  m_workbook.Exec_AppendDrawing(Diagram("next"));
  EXPECT_EQ(m_workbook.Qry_DrawingByName("next")->Qry_Id(), 21u);
}

TEST_F(WorkbookTest, RemovingHandsTheDrawingOver)
{
  Fill({"a", "B", "b"});
  // Three drawings have the indexes 0 to 2, so 3 is just past the end. An index out of range gives
  // null and removes nothing.
  EXPECT_EQ(m_workbook.Exec_RemoveDrawingAt(3), nullptr);
  EXPECT_EQ(m_workbook.Exec_RemoveDrawingAt(-1), nullptr);
  EXPECT_EQ(m_workbook.Exec_RemoveDrawingByName("A"), nullptr) << "names compare with their case";
  EXPECT_EQ(m_workbook.Exec_RemoveDrawingByName("b")->GetName(), "b");
  // Detaching goes by id while Exec_RemoveDrawingAt goes by index: at this point index 1 would be
  // "B", but id 1 is "a".
  EXPECT_EQ(m_workbook.Exec_DetachDrawing(1)->GetName(), "a");
  EXPECT_EQ(m_workbook.Exec_RemoveDrawingAt(0)->GetName(), "B");
  EXPECT_EQ(m_workbook.Qry_DrawingCount(), 0);
  EXPECT_EQ(m_workbook.Qry_LastId(), 3u) << "ids are not issued again";

  Fill({"x", "y"});
  std::vector<std::unique_ptr<kDrawing>> detached;
  // Detached drawings are appended to what the caller's vector holds, and the returned count
  // covers the detached ones only: 2, although the vector ends with 3.
  detached.push_back(Diagram("already there"));
  EXPECT_EQ(m_workbook.Exec_DetachAllDrawings(detached), 2);
  ASSERT_EQ(detached.size(), 3u);
  EXPECT_EQ(detached[1]->GetName(), "x");
  EXPECT_EQ(detached[2]->GetName(), "y");
  EXPECT_EQ(m_workbook.Qry_DrawingCount(), 0);
}

// One move: the zero-based index, which may lie out of range on purpose, and the names expected
// afterwards. The name becomes part of the test's name, so it must be unique and made of letters
// and digits.
struct MoveCase {
  const char* name;
  bool up;
  int index;
  std::vector<std::string> order;
};

class WorkbookMoveTest : public WorkbookTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(WorkbookMoveTest, MovesKeepIds)
{
  Fill({"a", "b", "c", "d"});
  const MoveCase& move = GetParam();
  if (move.up)
    m_workbook.Exec_MoveDrawingUp(move.index);
  else
    m_workbook.Exec_MoveDrawingDown(move.index);
  EXPECT_EQ(Names(m_workbook), move.order);
  // The names are single letters added in alphabetical order, so the id follows from the letter:
  // 'c' - 'a' + 1 = 3, wherever the move has put it.
  for (const std::string& name : move.order)
    EXPECT_EQ(m_workbook.Qry_DrawingByName(name)->Qry_Id(), static_cast<DWORD>(name[0] - 'a' + 1));
}

// A move swaps a drawing with its neighbour: up from index 2 turns a b c d into a c b d. The first
// drawing cannot go up nor the last one down, and an index outside 0 to 3 changes nothing.
INSTANTIATE_TEST_SUITE_P(Moves, WorkbookMoveTest,
                         ::testing::Values(MoveCase{"UpFromTheMiddle", true, 2, {"a", "c", "b", "d"}},
                                           MoveCase{"UpOfTheFirst", true, 0, {"a", "b", "c", "d"}},
                                           MoveCase{"UpPastTheEnd", true, 4, {"a", "b", "c", "d"}},
                                           MoveCase{"DownFromTheMiddle", false, 1, {"a", "c", "b", "d"}},
                                           MoveCase{"DownToTheEnd", false, 2, {"a", "b", "d", "c"}},
                                           MoveCase{"DownOfTheLast", false, 3, {"a", "b", "c", "d"}},
                                           MoveCase{"DownPastTheEnd", false, 7, {"a", "b", "c", "d"}},
                                           MoveCase{"DownBeforeTheHead", false, -1, {"a", "b", "c", "d"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkbookTest, DiagramsCountWithoutForms)
{
  m_workbook.Exec_AppendDrawing(Form("f1"));
  m_workbook.Exec_AppendDrawing(Diagram("d1"));
  m_workbook.Exec_AppendDrawing(Form("f2"));
  // A drawing that was given no type counts as a diagram.
  auto untyped = std::make_unique<kDrawing>();
  untyped->Exec_SetName("d2");
  m_workbook.Exec_AppendDrawing(std::move(untyped));
  // The index runs over the diagrams alone: "d2" is diagram 1 although it stands at position 3 of
  // the workbook.
  EXPECT_EQ(m_workbook.Qry_Diagram(1)->GetName(), "d2");
  EXPECT_EQ(m_workbook.Qry_Diagram(2), nullptr);
  EXPECT_EQ(m_workbook.Qry_Diagram(-1), nullptr);
  EXPECT_EQ(m_workbook.Qry_FormCount(), 2);
  EXPECT_EQ(m_workbook.Qry_DiagramCount(), 2);

  // The output vectors start with something in them to show that each query replaces the old
  // contents instead of adding to them.
  Strings names{"left over"};
  m_workbook.Qry_FormNames(names);
  EXPECT_EQ(names, (Strings{"f1", "f2"}));
  m_workbook.Qry_DiagramNames(names);
  EXPECT_EQ(names, (Strings{"d1", "d2"}));
  std::vector<DWORD> ids{99};
  m_workbook.Qry_FormIds(ids);
  EXPECT_EQ(ids, (std::vector<DWORD>{1, 3}));
  m_workbook.Qry_DiagramIds(ids);
  EXPECT_EQ(ids, (std::vector<DWORD>{2, 4}));
  std::vector<kDrawing*> forms{nullptr};
  m_workbook.Qry_Forms(forms);
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[1], m_workbook.Qry_DrawingById(3));
  EXPECT_EQ(m_workbook.Qry_DrawingByIdConst(3), m_workbook.Qry_DrawingById(3));
  EXPECT_EQ(m_workbook.Qry_DrawingByNameConst("f2"), m_workbook.Qry_DrawingById(3));
  EXPECT_EQ(m_workbook.Qry_DrawingById(9), nullptr);
}

TEST_F(WorkbookTest, NameOrLabelSearchesBackwardsFromTheDrawingFirst)
{
  Fill({"Page", "Other", "start", "Next"});
  // Property 1003 is the label, so "Page" now matches one drawing by name and "Other" by label,
  // and "page" matches "Next" by label.
  m_workbook.Qry_DrawingByName("Other")->SetProperty(1003, "Page");
  m_workbook.Qry_DrawingByName("Next")->SetProperty(1003, "page");
  kDrawing* page = m_workbook.Qry_DrawingByName("Page");
  kDrawing* other = m_workbook.Qry_DrawingByName("Other");
  kDrawing* start = m_workbook.Qry_DrawingByName("start");
  kDrawing* next = m_workbook.Qry_DrawingByName("Next");

  // The text is trimmed and compared without case. Going back from "start", the label of "Other"
  // is met before the name of "Page".
  EXPECT_EQ(m_workbook.Qry_DrawingByNameOrLabel("  PAGE ", start->Qry_Id()), other) << "nearest behind first";
  EXPECT_EQ(m_workbook.Qry_DrawingByNameOrLabel("page", page->Qry_Id()), page);
  EXPECT_EQ(m_workbook.Qry_DrawingByNameOrLabel("page", DWORD{0}), page) << "from the head";
  // Nothing from "start" back to the head matches, so the search turns to the drawings after it.
  EXPECT_EQ(m_workbook.Qry_DrawingByNameOrLabel("next", start->Qry_Id()), next) << "then forwards";
  EXPECT_EQ(m_workbook.Qry_DrawingByNameOrLabel("START", next->Qry_Id()), start);
  EXPECT_EQ(m_workbook.Qry_DrawingByNameOrLabel("nothing", DWORD{0}), nullptr);
  // With no drawing to start from, labels and other cases no longer match: "page" misses "Page".
  // Trimming still applies, as the next check shows.
  EXPECT_EQ(m_workbook.Qry_DrawingByNameOrLabel("page", 99), nullptr) << "an unknown start: the exact name only";
  EXPECT_EQ(m_workbook.Qry_DrawingByNameOrLabel(" Page ", 99), page);
}

TEST_F(WorkbookTest, ABlankTextFindsTheDrawingWithoutAName)
{
  Fill({"a", ""});
  EXPECT_EQ(m_workbook.Qry_DrawingByNameOrLabel("   ", 1), m_workbook.Qry_DrawingAt(1))
      << "a blank text finds the drawing named exactly the empty text";
}

// The names already in the workbook, the name asked for and the free name expected for it.
struct UniqueNameCase {
  const char* name;
  std::vector<std::string> drawings;
  std::string wanted;
  std::string unique;
};

class UniqueNameTest : public WorkbookTest, public ::testing::WithParamInterface<UniqueNameCase> {};

TEST_P(UniqueNameTest, GivesAFreeName)
{
  Fill(GetParam().drawings);
  EXPECT_EQ(m_workbook.Qry_UniqueDrawingName(GetParam().wanted), GetParam().unique);
}

// The number at the end of the wanted name is dropped and the remaining stem decides. If the stem
// or a numbered form of it is in use, the result is the largest number plus one, a bare stem
// counting as 1: "Diagram" and "Diagram 3" give "Diagram 4". So "Site   4" turns "Site" into "Site
// 5" although plain "Site" is free. An unused stem comes back without a number, except for the
// default name and for an empty stem.
INSTANTIATE_TEST_SUITE_P(
    Names, UniqueNameTest,
    ::testing::Values(UniqueNameCase{"AboveTheLargestNumber", {"Diagram", "Diagram 3"}, "Diagram 7", "Diagram 4"},
                      UniqueNameCase{"AFreeStemAsItIs", {"Sitemap", "Other"}, "Site", "Site"},
                      UniqueNameCase{"TheDefaultNameNumbered", {}, "Drawing", "Drawing 1"},
                      UniqueNameCase{"TheDefaultNameInAnyCase", {}, "DRAWING 5", "DRAWING 1"},
                      UniqueNameCase{"OnlyDigitsAndBlanks", {}, "  12 ", "2"},
                      UniqueNameCase{"OnlyDigitsTaken", {"2", "3"}, "7", "4"},
                      UniqueNameCase{"TheStemTaken", {"Site"}, "Site", "Site 2"},
                      UniqueNameCase{"BlanksBeforeTheNumber", {"Site   4"}, "Site", "Site 5"},
                      UniqueNameCase{"LettersAfterTheStemCountNothing", {"Sites 9", "Site"}, "Site 1", "Site 2"},
                      UniqueNameCase{"ZeroCountsNothing", {"Site 0"}, "Site", "Site"},
                      UniqueNameCase{"NamesCompareWithTheirCase", {"site", "site 2"}, "Site", "Site"},
                      UniqueNameCase{"LeadingZerosCount", {"Site 3", "Site 04"}, "Site", "Site 5"},
                      UniqueNameCase{"AtTheIntegerLimit", {"Site 2147483647"}, "Site", "Site 2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkbookTest, NextNumberStartsAboveTheDrawingsGroupNumbers)
{
  Fill({"a", "b", "c"});
  // Property 78 is a drawing's group number and 76 the workbook's counter. The largest of 3 and 7
  // plus one gives 8, then 9, and the counter is left at 10, the number to hand out next.
  m_workbook.Qry_DrawingAt(0)->SetProperty(78, "3");
  m_workbook.Qry_DrawingAt(2)->SetProperty(78, "7");
  EXPECT_EQ(m_workbook.Exec_NextDrawingNumber(), 8);
  EXPECT_EQ(m_workbook.Exec_NextDrawingNumber(), 9);
  EXPECT_EQ(m_workbook.Qry_Property(76), "10");
}

TEST_F(WorkbookTest, TheCounterPassesTheIntegerLimitWithoutWrapping)
{
  Fill({"a"});
  // One more than this does not fit an int. The property is kept as text and so can hold
  // 2147483648, while the number handed out stays at the int's maximum.
  m_workbook.Qry_DrawingAt(0)->SetProperty(78, "2147483647");
  EXPECT_EQ(m_workbook.Exec_NextDrawingNumber(), 2147483647) << "the stored 2147483648 reads back clamped";
  EXPECT_EQ(m_workbook.Qry_Property(76), "2147483648");
}

TEST_F(WorkbookTest, ANegativeCounterHandsOutOne)
{
  // A counter below 1 starts again at 1 instead of handing out -4.
  m_workbook.SetPropertyInt(76, -4);
  EXPECT_EQ(m_workbook.Exec_NextDrawingNumber(), 1);
  EXPECT_EQ(m_workbook.Exec_NextDrawingNumber(), 2);
}

TEST_F(WorkbookTest, PropertiesStoreTextAndRemoveEmptyOnes)
{
  m_workbook.SetProperty(19, "group");
  m_workbook.SetProperty(0, "never");
  EXPECT_EQ(m_workbook.Qry_Property(19), "group");
  m_workbook.SetProperty(19, "");
  // An empty map proves both rules: the empty text removed 19, and number 0 was never stored.
  EXPECT_TRUE(m_workbook.Qry_Properties().empty());
  EXPECT_EQ(m_workbook.Qry_Property(19), "");
}

TEST_F(WorkbookTest, ChangeCountsAreListedInOrder)
{
  Fill({"a", "b", "c"});
  const int counts[] = {3, 0, 1};
  for (int i = 0; i < 3; ++i)
    m_workbook.Qry_DrawingAt(i)->Qry_History().SetChangeCount(counts[i]);
  // Each count is followed by a semicolon, the last one too, and a drawing without changes still
  // takes its place as 0, so entries match drawings by position.
  EXPECT_EQ(m_workbook.Qry_ChangeCountList(), "3;0;1;");
}

TEST_F(WorkbookTest, AnImagePageIsTheFirstDrawingOfSceneTenWithAnImage)
{
  auto page = Diagram("photo");
  page->SetPropertyInt(82, 10);
  page->Exec_AddLayer("Image");
  // This shape stands before the image in the layer, so the query has to pass over members that
  // are not images.
  page->Exec_AddShapeToLayer("Image", std::make_unique<FakeMember>(SRect(0, 0, 1, 1)));
  page->Exec_AddShapeToLayer("Image", std::make_unique<kImage>());
  kDrawing* drawing = m_workbook.Exec_AppendDrawing(std::move(page));
  kDrawing* found = nullptr;
  kShape* image = nullptr;
  ASSERT_TRUE(m_workbook.Qry_ImagePage(found, image));
  EXPECT_EQ(found, drawing);
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->IsKindOf(RUNTIME_CLASS(kImage)));

  drawing->SetPropertyInt(82, 3);
  // Both outputs still hold the earlier find; a failed query must set them to null.
  EXPECT_FALSE(m_workbook.Qry_ImagePage(found, image));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(image, nullptr);
  m_workbook.Exec_AppendDrawing(Diagram("first"), true)->SetPropertyInt(82, 10);
  EXPECT_FALSE(m_workbook.Qry_ImagePage(found, image)) << "only the first drawing counts";
}
}  // namespace
}  // namespace workbook_test
