/*
 * Checks a round trip through memory: a workbook goes through the installed flat casebook writer
 * into a memory block, and the document class reads that block back. The writer is reached through
 * a shared services record, so the test borrows it and puts the former services back at once. The
 * workbook taken from the document is then checked by its drawing and layer.
 */
#include "casebook/storage/FlatCasebookBlock.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/IconDragData.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace flat_casebook_block_test {
namespace {

class FlatCasebookBlock : public ::testing::Test {
protected:
  TempProfile m_profile;
  FakeStringTable m_strings;
  CasebookTestParts m_parts{false};
};

TEST_F(FlatCasebookBlock, TheInstalledWriterGivesACasebookThatReadsBackFromMemory)
{
  const FlatCasebookServices previous = GetFlatCasebookServices();
  InstallFlatCasebookWriter();
  const FlatCasebookServices installed = GetFlatCasebookServices();
  // Restored before the first assertion, because a failed ASSERT returns from the test and would
  // leave the new writer installed.
  SetFlatCasebookServices(previous);
  ASSERT_TRUE(installed.write);

  auto workbook = std::make_unique<kWrkBk>();
  kDrawing* drawing = workbook->Exec_AppendDrawing(
      std::make_unique<kDrawing>("Pond", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)));
  drawing->Exec_AddLayer("Water");
  // The move gives the workbook away, so drawing must not be used from here on.
  const GlobalBlock block = installed.write(std::move(workbook));
  ASSERT_FALSE(block.IsNull());

  std::string error;
  const std::unique_ptr<CCasebookDoc> document = CCasebookDoc::CreateFromMemory(block, error);
  ASSERT_NE(document, nullptr) << error;
  const std::unique_ptr<CObject> taken = document->DetachWorkbook();
  const auto* read = dynamic_cast<const kWrkBk*>(taken.get());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Qry_DrawingCount(), 1);
  EXPECT_EQ(read->Qry_DrawingAt(0)->GetName(), "Pond");
  EXPECT_NE(read->Qry_DrawingAt(0)->Qry_Layer("Water"), nullptr);
}

}  // namespace
}  // namespace flat_casebook_block_test
