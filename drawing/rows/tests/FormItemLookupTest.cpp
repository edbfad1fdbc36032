/*
 * Checks how a form looks up an item by class and property text. The search covers the "Form
 * Entry" layer alone, ignores case, compares the whole text, and answers null when nothing fits.
 * One test asks a layer directly, without a form.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/WorkbookFakes.h"

#include <gtest/gtest.h>

namespace workbook_test {
namespace {
TEST(FormItemLookupTest, TheFormEntryLayerAnswersItsFirstItemOfTheClassIgnoringCase)
{
  auto form = FormWithView("Form", "Scene View");
  auto second = std::make_unique<fiDrView>();
  // Differs from the first view in case alone, so both fit the search and the order in the layer
  // decides.
  second->SetProperty(kPropName, "scene view");
  form->Exec_AddShapeToLayer("Form Entry", std::move(second));
  auto other = std::make_unique<formItem>(SRect(0, 0, 1, 1));
  other->SetProperty(kPropName, "Plain");
  form->Exec_AddShapeToLayer("Form Entry", std::move(other));

  kShape* found = form->Qry_FormItemByProperty(RUNTIME_CLASS(fiDrView), kPropName, "SCENE VIEW");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Qry_Property(kPropName), "Scene View") << "the first in the layer's order";
  EXPECT_EQ(form->Qry_FormItemByProperty(RUNTIME_CLASS(fiDrView), kPropName, "Plain"), nullptr)
      << "only members of the class";
  // Finds the same item once formItem is asked for, so the miss above comes from the class and not
  // from the name.
  EXPECT_NE(form->Qry_FormItemByProperty(RUNTIME_CLASS(formItem), kPropName, "plain"), nullptr);
  EXPECT_EQ(form->Qry_FormItemByProperty(RUNTIME_CLASS(fiDrView), kPropName, "Scene"), nullptr);
}

TEST(FormItemLookupTest, AMemberThatIsNoFormItemIsNotAnswered)
{
  kLayer layer("Form Entry");
  auto member = std::make_unique<FakeMember>(SRect(0, 0, 1, 1));
  member->SetProperty(kPropName, "Box");
  layer.Exec_AddShape(std::move(member), false);
  // Null even for its own class and for kShape: being a form item is a condition besides the class
  // match.
  EXPECT_EQ(layer.Qry_ItemByProperty(RUNTIME_CLASS(FakeMember), kPropName, "box"), nullptr);
  EXPECT_EQ(layer.Qry_ItemByProperty(RUNTIME_CLASS(kShape), kPropName, "box"), nullptr);
}

TEST(FormItemLookupTest, ItemsOnOtherLayersAreNotFound)
{
  auto form = Form("Form");
  form->Exec_AddLayer("Form Lines");
  auto item = std::make_unique<fiDrView>();
  item->SetProperty(kPropName, "View");
  form->Exec_AddShapeToLayer("Form Lines", std::move(item));
  EXPECT_EQ(form->Qry_FormItemByProperty(RUNTIME_CLASS(fiDrView), kPropName, "View"), nullptr);
  EXPECT_EQ(Form("bare")->Qry_FormItemByProperty(RUNTIME_CLASS(fiDrView), kPropName, "View"), nullptr);
}
}  // namespace
}  // namespace workbook_test
