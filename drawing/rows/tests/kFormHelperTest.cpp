/*
 * Checks the helper that keeps a form's dynamic rows as ordered blocks built from the region
 * shapes of its layers. Content rows are numbered from 0 and lie in bands below each other, 100
 * high in these tests, between header and footer blocks. Adding and deleting rows shift the
 * footers and store the row count in property 1017, while a move just reorders the rows within
 * their bands. The add tests take their template from a second form, the master.
 */
#include "drawing/rows/kFormHelper.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/DynamicRowsFixture.h"

#include <gtest/gtest.h>

namespace {
TEST_F(kFormHelperTest, RecordsFollowTheLayerWithTheBlockPositions)
{
  page.AddRegion("DYNPAGEHEADER", Band(1000));
  page.AddRegion("DYNINITIALHEADER", Band(900));
  page.AddRegion("DYNROWHEADER", Band(800));
  const DWORD first = AddRow(page, 700);
  const DWORD second = AddRow(page, 600);
  page.AddRegion("DYNROWFOOTER", Band(500));
  page.AddRegion("DYNPAGEFOOTER", Band(400));
  // A line whose centre lies on the edge shared by the row header and row 0.
  FakeMember& edge = page.Add<FakeMember>(page.Lines(), SRect(0, 710, 1000, 690));
  std::vector<kFormRowHelper*> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Qry_RegionId(), first);
  EXPECT_EQ(rows[1]->Qry_RegionId(), second);
  EXPECT_EQ(rows[1]->Qry_Position(), 1);
  EXPECT_EQ(rows[0]->Qry_EntryIds().size(), 2u);
  // The three headers answer to -3 to -1 and the two footers to 32767 and 32768, so the rows from
  // 0 on lie between them in order.
  for (std::int32_t position : {-3, -2, -1, 32767, 32768})
    EXPECT_EQ(Helper().Qry_Block(position)->Qry_Position(), position);
  // The line's centre is (710 + 690) / 2 = 700, both the bottom of the row header and the top of
  // row 0; the header alone gets it.
  const std::vector<DWORD>& headerLines = Helper().Qry_Block(kFormRowHelper::kRowHeader)->Qry_LineIds();
  EXPECT_EQ(headerLines, std::vector<DWORD>{edge.Qry_Id()});
}

TEST_F(kFormHelperTest, AFormLayoutMeansNoDynamicRows)
{
  ThreeRows();
  // Qry_HasNoFormRows is true while dynamic rows are in use and turns false once a kFormLayout
  // lies on the rows layer, which also rules out adding rows.
  EXPECT_TRUE(Helper().Qry_HasNoFormRows());
  EXPECT_TRUE(Helper().Qry_CanAddRow());
  page.Add<kFormLayout>(page.Rows(), Band(100));
  EXPECT_FALSE(Helper().Qry_HasNoFormRows());
  EXPECT_FALSE(Helper().Qry_CanAddRow());
}

TEST_F(kFormHelperTest, TheDrawingHasDynamicRowsWithoutAFormLayout)
{
  const IDrawing& core = *page.drawing;
  EXPECT_FALSE(core.Qry_HasDynamicRows()) << "an empty layer";
  ThreeRows();
  EXPECT_TRUE(core.Qry_HasDynamicRows());
  page.Add<kFormLayout>(page.Rows(), Band(100));
  EXPECT_FALSE(core.Qry_HasDynamicRows());
}

TEST_F(kFormHelperTest, TheMaximumAndTheRowButtonLimitAdding)
{
  ThreeRows();
  // Property 11005 on the region of row 0 holds the maximum: with three rows present, 3 leaves no
  // room and 4 leaves room for one.
  Rows()[0]->Qry_RegionShape(*page.drawing)->SetProperty(11005, "3");
  EXPECT_FALSE(Helper().Qry_CanAddRow());
  Rows()[0]->Qry_RegionShape(*page.drawing)->SetProperty(11005, "4");
  EXPECT_TRUE(Helper().Qry_CanAddRow());

  FormPage plain;
  AddRow(plain, 700, false);
  EXPECT_FALSE(plain.drawing->GetFormHelper()->Qry_CanAddRow());
}

TEST_F(kFormHelperAddTest, AddingClonesTheMasterTemplateUnderTheLastRow)
{
  ThreeRows();
  Helper().Exec_AddRow(nullptr, false);
  EXPECT_EQ(askedMaster, "Property Form");
  std::vector<kFormRowHelper*> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  // The last of the three rows starts at 500, so the new one takes 400, where the row footer was;
  // both footers move down by 100, to 300 and 200.
  EXPECT_EQ(rows[3]->Qry_Rect(), Band(400));
  EXPECT_EQ(rows[3]->Qry_Position(), 3);
  EXPECT_EQ(rows[3]->Qry_EntryIds().size(), 2u);
  EXPECT_EQ(rows[3]->Qry_LineIds().size(), 1u);
  kShape* entry = nullptr;
  ASSERT_TRUE(page.Entry().Qry_Shapes().Qry_FindById(rows[3]->Qry_EntryIds()[0], entry));
  // The copied entry keeps its offset in the row: 10 below the top of 400 gives 390, 40 below
  // gives 360.
  EXPECT_EQ(entry->Qry_Bounds(), SRect(10, 390, 90, 360));
  EXPECT_EQ(rows[3]->Qry_RowGuid(*page.drawing).size(), 36u);
  EXPECT_EQ(rows[3]->Qry_RegionShape(*page.drawing)->Qry_Property(17), "DYNROWCONTENT");
  EXPECT_EQ(Top(kFormRowHelper::kRowFooter), 300);
  EXPECT_EQ(Top(kFormRowHelper::kPageFooter), 200);
  EXPECT_EQ(page.drawing->Qry_Property(1017), "4");
}

TEST_F(kFormHelperAddTest, ForceAddsBeyondTheMaximum)
{
  ThreeRows();
  Rows()[0]->Qry_RegionShape(*page.drawing)->SetProperty(11005, "3");
  // The refused call leaves property 1017 unset, as it stops before the count is stored; the
  // forced one skips the maximum.
  Helper().Exec_AddRow(nullptr, false);
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(page.drawing->Qry_Property(1017), "");
  Helper().Exec_AddRow(nullptr, true);
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(kFormHelperAddTest, WithoutRowsTheAnchorIsTheLowestHeader)
{
  page.AddRegion("DYNPAGEHEADER", Band(1000));
  page.AddRegion("DYNINITIALHEADER", Band(900));
  page.AddRegion("DYNPAGEFOOTER", Band(300));
  // With no row to follow, the lowest header is the anchor: it spans 900 to 800, so the row starts
  // at 800 and the page footer closes up from 300 to 700.
  Helper().Exec_AddRow(nullptr, true);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0]->Qry_Rect(), Band(800));
  EXPECT_EQ(Top(kFormRowHelper::kPageFooter), 700);
}

TEST_F(kFormHelperAddTest, WithoutAMasterNoRowIsAdded)
{
  ThreeRows();
  master.drawing->Exec_DeleteLayer("Form Rows");
  // Once its rows layer is gone, the master's helper has to be cleared, or it could still answer
  // from blocks it built earlier.
  master.drawing->GetFormHelper()->Exec_Clear();
  Helper().Exec_AddRow(nullptr, false);
  EXPECT_EQ(Rows().size(), 3u);
  // Unlike the refusal for the maximum, this call still stores the count, 3, though nothing was
  // added.
  EXPECT_EQ(page.drawing->Qry_Property(1017), "3");
}

TEST_F(kFormHelperAddTest, InsertingMovesTheNewRowToThePosition)
{
  ThreeRows();
  const DWORD second = Rows()[1]->Qry_RegionId();
  Helper().Exec_InsertRow(nullptr, 1);
  std::vector<kFormRowHelper*> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  // The new row takes the second band, and the former second row, known by its id, slips from 600
  // to 500.
  EXPECT_EQ(rows[1]->Qry_Rect(), Band(600));
  EXPECT_EQ(rows[2]->Qry_RegionId(), second);
  EXPECT_EQ(rows[2]->Qry_Rect(), Band(500));
}

TEST_F(kFormHelperTest, TemplateCloneOfAnyCaseClonesRowZeroAtTheAnchor)
{
  AddRow(page, 700);
  std::vector<std::unique_ptr<kShape>> lines;
  std::vector<std::unique_ptr<kShape>> entries;
  std::unique_ptr<kShape> region;
  ASSERT_TRUE(Helper().Qry_TemplateClone("dynrowcontent", 250, lines, entries, region));
  SRect rect;
  ASSERT_TRUE(RegionRect(*region, rect));
  EXPECT_EQ(rect, Band(250));
  EXPECT_EQ(region->Qry_Property(17), "dynrowcontent");
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_FALSE(Helper().Qry_TemplateClone("DYNROWFOOTER", 250, lines, entries, region));
  EXPECT_EQ(region, nullptr);
}

TEST_F(kFormHelperTest, MovingRowZeroToTheEnd)
{
  ThreeRows();
  std::vector<kFormRowHelper*> before = Rows();
  Helper().Exec_MoveRow(0, 2);
  std::vector<kFormRowHelper*> after = Rows();
  // The same helper objects change places, so pointers taken before the move stay valid; the bands
  // stay where they are and are filled in the new order.
  EXPECT_EQ(after, (std::vector<kFormRowHelper*>{before[1], before[2], before[0]}));
  EXPECT_EQ(after[0]->Qry_Rect(), Band(700));
  EXPECT_EQ(after[1]->Qry_Rect(), Band(600));
  EXPECT_EQ(after[2]->Qry_Rect(), Band(500));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(after[i]->Qry_Position(), i);
  kShape* item = nullptr;
  ASSERT_TRUE(page.Entry().Qry_Shapes().Qry_FindById(after[2]->Qry_EntryIds()[0], item));
  EXPECT_EQ(item->Qry_Bounds().top, 490);
  // Rebuilt from the layers, the order stays.
  const DWORD moved = after[2]->Qry_RegionId();
  Helper().Exec_Build();
  EXPECT_EQ(Rows()[2]->Qry_RegionId(), moved);
}

TEST_F(kFormHelperTest, AMoveOutsideTheRowsChangesNothing)
{
  ThreeRows();
  std::vector<kFormRowHelper*> before = Rows();
  Helper().Exec_MoveRow(0, 3);
  Helper().Exec_MoveRow(-1, 0);
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(before[0]->Qry_Rect(), Band(700));
}

TEST_F(kFormHelperTest, DeletingARowClosesTheGapAndTheFootersFollow)
{
  ThreeRows();
  const DWORD third = Rows()[2]->Qry_RegionId();
  EXPECT_TRUE(Helper().Exec_DeleteRow(1));
  std::vector<kFormRowHelper*> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->Qry_RegionId(), third);
  EXPECT_EQ(rows[1]->Qry_Position(), 1);
  EXPECT_EQ(rows[1]->Qry_Rect(), Band(600));
  EXPECT_EQ(Top(kFormRowHelper::kRowFooter), 500);
  EXPECT_EQ(Top(kFormRowHelper::kPageFooter), 400);
  EXPECT_EQ(page.drawing->Qry_Property(1017), "2");
  EXPECT_EQ(page.Rows().Qry_Shapes().Qry_Count(), 4u);
}

TEST_F(kFormHelperTest, DeletingNoRowRealignsTheFooters)
{
  ThreeRows();
  Rows();
  // Pushes the footer 50 below its place. As -1 names no row, the delete call returns false, but
  // it still puts the footer back to 400 and stores the count.
  Helper().Qry_Block(kFormRowHelper::kRowFooter)->Exec_Offset(*page.drawing, SPoint(0, -50));
  EXPECT_FALSE(Helper().Exec_DeleteRow(-1));
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_EQ(Top(kFormRowHelper::kRowFooter), 400);
  EXPECT_EQ(page.drawing->Qry_Property(1017), "3");
}

TEST_F(kFormHelperTest, TheLastRowStays)
{
  AddRow(page, 700);
  EXPECT_FALSE(Helper().Exec_DeleteRow(0));
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(kFormHelperTest, NewGuidsForEveryRow)
{
  ThreeRows();
  Helper().Exec_NewRowGuids();
  const std::string first = Rows()[0]->Qry_RowGuid(*page.drawing);
  EXPECT_EQ(first.size(), 36u);
  EXPECT_NE(first, Rows()[1]->Qry_RowGuid(*page.drawing));
}

TEST_F(kFormHelperTest, TheDrawingOwnsOneHelper)
{
  EXPECT_EQ(page.drawing->GetFormHelper(), page.drawing->GetFormHelper());
}
}  // namespace
