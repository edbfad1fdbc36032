/*
 * Checks how a drawing works out the display size it stores as inch texts in properties 1008 and
 * 1009. The fixture starts a diagram at 7.00 by 8.00; the tests then give it a viewport on a form
 * page, an image scene type or an embedded photo page, call Exec_StoreDisplaySize and compare the
 * stored pair. A pair left as it was means that no viewport supplied a size.
 */
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"

#include <gtest/gtest.h>

namespace drawing_display_size_test {
namespace {
const kDgmScale kInchForm(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

class DisplaySizeTest : public ::testing::Test {
protected:
  DisplaySizeTest()
  {
    // 7.00 by 8.00 equals none of the sizes worked out below, so a kept value can be told from a
    // newly stored one.
    plan = workbook.Exec_AppendDrawing(workbook_test::Diagram("Plan"));
    plan->SetProperty(1008, "7.00");
    plan->SetProperty(1009, "8.00");
  }
  // A form page at 100 logical units an inch whose viewport "View" shows the drawing of that name.
  kDrawing& FormShowing(const std::string& name, const SRect& bounds)
  {
    auto form = workbook_test::FormWithView("Report", "View");
    form->GetScale() = kInchForm;
    kShape* view = workbook_test::ViewItem(*form, "View");
    view->SetProperty(workbook_test::kPropLinkScene, name);
    static_cast<FakeMember*>(view)->bounds = bounds;
    return *workbook.Exec_AppendDrawing(std::move(form));
  }
  std::pair<std::string, std::string> Stored(const kDrawing& drawing) const
  {
    return {drawing.Qry_Property(1008), drawing.Qry_Property(1009)};
  }

  FakeDocument document;
  kWrkBk workbook;
  kDrawing* plan = nullptr;
};

TEST_F(DisplaySizeTest, ADrawingShownByAViewportTakesTheViewportsSizeInInches)
{
  // The width is 233 + 100 = 333 and the height 400 - 275 = 125, which at 100 units an inch gives
  // 3.33 and 1.25.
  FormShowing("Plan", SRect(-100, 400, 233, 275));
  plan->Exec_StoreDisplaySize(document, workbook);
  EXPECT_EQ(Stored(*plan), std::make_pair(std::string("3.33"), std::string("1.25")));
}

TEST_F(DisplaySizeTest, ADrawingShownByNoViewportKeepsItsSize)
{
  FormShowing("Other", SRect(0, 400, 200, 0));
  plan->Exec_StoreDisplaySize(document, workbook);
  EXPECT_EQ(Stored(*plan), std::make_pair(std::string("7.00"), std::string("8.00")));
}

TEST_F(DisplaySizeTest, AnImagePageWithoutAPhotoPageStartsFromFiveByFour)
{
  plan->SetPropertyInt(82, kDrawing::kSceneImage);
  plan->Exec_StoreDisplaySize(document, workbook);
  EXPECT_EQ(Stored(*plan), std::make_pair(std::string("5.00"), std::string("4.00")));
}

TEST_F(DisplaySizeTest, AnImagePageTakesThePhotoFrameOfTheZerurizsPhotoPage)
{
  TempGlobals globals;
  auto zeruriz = std::make_shared<workbook_test::FormsZeruriz>();
  auto photoPage = std::make_unique<kDrawing>("Photo Page", kInchForm);
  // The frame's 625 by 350 units become 6.25 by 3.50 inches through the page's scale, in place of
  // the 5 by 4 start.
  photoPage->Exec_AddLayer("Form Entry")->Exec_AddShape(std::make_unique<fiEvidLink>(SRect(0, 350, 625, 0)), false);
  zeruriz->forms.Exec_AppendDrawing(std::move(photoPage));
  FakeDocument casebook("Forms.brfs", 7);
  casebook.embedded = zeruriz;

  plan->SetPropertyInt(82, kDrawing::kSceneImage);
  plan->Exec_StoreDisplaySize(casebook, workbook);
  EXPECT_EQ(Stored(*plan), std::make_pair(std::string("6.25"), std::string("3.50")));
}
}  // namespace
}  // namespace drawing_display_size_test
