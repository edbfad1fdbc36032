/*
 * Checks which form items CollectValidationItems asks at a given level and what it returns. The
 * fixture builds a document over a fake workbook; a test adds form pages holding its own local
 * items, adjusts the returned form's flags, layer or rows, and then collects. CheckedItem logs the
 * objects it is asked with, so a test can tell an item that was skipped from one that was asked
 * and gave no message. Failures from the attachments are expected after those of the forms.
 */
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/CasebookTestParts.h"
#include "geometry/figures/input/kParentResources.h"

#include <gtest/gtest.h>

namespace validation_items_test {
namespace {

constexpr std::uint32_t kLayerId = 7;
constexpr std::uint32_t kInactiveForm = 0x4000000;

// A form item that fails with its text (a pass when `valid`) and records where it was asked.
class CheckedItem : public FakeFormItem {
public:
  CheckedItem(std::uint32_t itemId, std::string rule, std::string failureText = {}, bool passes = false)
      : FakeFormItem(nullptr, nullptr, itemId), message(std::move(failureText)), valid(passes)
  {
    // The collecting level is matched against this rule text, which may be empty.
    properties[1114] = std::move(rule);
  }
  bool Exec_Validate(kParentResources& resources, std::string& text) override
  {
    // Logged whatever the outcome, so a passing or silent item still counts as asked.
    askedWith.push_back({resources.document, resources.workbook, resources.drawing});
    text = message;
    return valid;
  }

  struct Asked {
    ICasebookDocument* document;
    IWorkbook* workbook;
    IDrawing* drawing;
  };
  std::string message;
  bool valid;
  std::vector<Asked> askedWith;
};

class ValidationItemsTest : public CasebookFixture {
protected:
  ValidationItemsTest()
  {
    auto workbook = std::make_unique<StandInWorkbook>();
    // Property 82 is "3" here but "1" on pages from AddForm, so this page is not taken for a form.
    // It also makes the first added form the second page.
    workbook->Add("Scene").properties = {{82, "3"}};
    m_document = std::make_unique<CCasebookDoc>(std::move(workbook));
  }

  // A failed reference cast throws std::bad_cast, so this accessor and the next need a document
  // that holds the fakes.
  FakeWorkbook& Workbook() { return dynamic_cast<FakeWorkbook&>(*m_document->GetWrkBk()); }
  FakeAttachments& Attachments() { return dynamic_cast<FakeAttachments&>(*m_document->GetAttachColl()); }
  // A form page with a "Form Entry" layer holding the items.
  FakeDrawing& AddForm(const std::string& name, std::vector<IFormItem*> items)
  {
    FakeDrawing& form = Workbook().Add(name);
    form.properties[82] = "1";
    form.formEntryLayerId = kLayerId;
    // The form keeps bare pointers, so the test's items must outlive every later Collect.
    form.formEntryItems = std::move(items);
    return form;
  }
  std::vector<std::unique_ptr<kValidationItem>> Collect(int level)
  {
    std::vector<std::unique_ptr<kValidationItem>> items;
    m_document->CollectValidationItems(level, items);
    return items;
  }
  static std::vector<std::string> Messages(const std::vector<std::unique_ptr<kValidationItem>>& items)
  {
    std::vector<std::string> messages;
    for (const auto& item : items)
      messages.push_back(item->message);
    return messages;
  }

  std::unique_ptr<CCasebookDoc> m_document;
};

TEST_F(ValidationItemsTest, WithoutFormPagesOnlyTheAttachmentsAreAsked)
{
  EXPECT_TRUE(Collect(64).empty());
  // The attachments get the level unchanged, even when there is no form page.
  EXPECT_EQ(Attachments().validationLevels, std::vector<int>{64});
}

TEST_F(ValidationItemsTest, EachFailureRecordsItsFormItsPathAndItsMessage)
{
  CheckedItem silent(21, "64");
  CheckedItem passing(22, "64", "never shown", true);
  CheckedItem failing(23, "64", "Date is required");
  FakeDrawing& form = AddForm("Incident", {&silent, &passing, &failing});
  Attachments().metadataFailures = {kValidationItem(9, {3, 4}, "Photo needs a caption")};

  // A record needs both a failure and a message: silent fails with empty text and passing succeeds
  // with text, so neither appears.
  const auto items = Collect(0);
  EXPECT_EQ(Messages(items), (std::vector<std::string>{"Date is required", "Photo needs a caption"}));
  ASSERT_EQ(items.size(), 2u);
  // Incident comes after Scene, hence form id 2. The path runs from the layer id to the item id, 7
  // and then 23.
  EXPECT_EQ(items[0]->formId, 2);
  EXPECT_EQ(items[0]->idPath, (std::vector<std::uint32_t>{kLayerId, 23}));
  EXPECT_EQ(Attachments().validationLevels, std::vector<int>{0});
  ASSERT_EQ(failing.askedWith.size(), 1u);
  EXPECT_EQ(failing.askedWith[0].document, m_document.get());
  EXPECT_EQ(failing.askedWith[0].workbook, &Workbook());
  EXPECT_EQ(failing.askedWith[0].drawing, &form);
  EXPECT_EQ(silent.askedWith.size(), 1u);
}

struct LevelCase {
  const char* name;
  int level;
  const char* rule;
  bool asked;
};

// Level 64 wants bit 64 in the rule: 96 is 64 + 32 and is asked, while 32 and an empty rule are
// not. Levels 0 and 32 ask items that level 64 skips.
const LevelCase kLevelCases[] = {
    {"EssentialSkipsRule32", 64, "32", false}, {"EssentialAsksRule64", 64, "64", true},
    {"EssentialAsksRule96", 64, "96", true},   {"EssentialSkipsNoRule", 64, "", false},
    {"AllAsksRule32", 0, "32", true},          {"AllAsksNoRule", 32, "", true},
};

class ValidationLevelTest : public ValidationItemsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ValidationLevelTest, TheLevelDecidesWhichItemsAreAsked)
{
  CheckedItem item(31, GetParam().rule, "Missing");
  AddForm("Incident", {&item});
  EXPECT_EQ(Collect(GetParam().level).size(), GetParam().asked ? 1u : 0u);
  EXPECT_EQ(item.askedWith.size(), GetParam().asked ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, ValidationLevelTest, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValidationItemsTest, TheItemsOfBlankRowsAfterTheFirstAreNotAsked)
{
  CheckedItem first(11, "64", "Row 1 name"), firstDate(12, "64", "Row 1 date");
  CheckedItem second(13, "64", "Row 2 name"), third(15, "64", "Row 3 name");
  CheckedItem header(40, "64", "Header");
  FakeDrawing& form = AddForm("Vehicles", {&header, &first, &firstDate, &second, &third});
  form.hasDynamicRows = true;
  form.helper = std::make_shared<FakeFormHelper>();
  // Rows list item ids: 13 and 15 lead the second and third rows, and the header's 40 is in none.
  // All three rows are marked empty, yet the first is still asked, so a wholly blank form still
  // reports its missing fields.
  form.helper->pendingRows = {{11, 12}, {13, 14}, {15, 16}};
  form.helper->emptyRows = {0, 1, 2};

  EXPECT_EQ(Messages(Collect(64)), (std::vector<std::string>{"Header", "Row 1 name", "Row 1 date"}));
  EXPECT_TRUE(second.askedWith.empty());
  EXPECT_TRUE(third.askedWith.empty());
  EXPECT_EQ(form.helper->buildCalls, 1);

  // A filled third row is asked again.
  form.helper->emptyRows = {1};
  // Row indexes count from zero, so the 1 left in the list keeps item 13 out while item 15
  // returns.
  EXPECT_EQ(Messages(Collect(64)), (std::vector<std::string>{"Header", "Row 1 name", "Row 1 date", "Row 3 name"}));
}

TEST_F(ValidationItemsTest, RowsCountOnlyOnFormsWithDynamicRows)
{
  CheckedItem second(13, "64", "Row 2 name");
  FakeDrawing& form = AddForm("Vehicles", {&second});
  // Without hasDynamicRows the row marked empty does not hide item 13, and the helper is not asked
  // to build its rows.
  form.helper = std::make_shared<FakeFormHelper>();
  form.helper->pendingRows = {{11}, {13}};
  form.helper->emptyRows = {1};
  EXPECT_EQ(Messages(Collect(64)), std::vector<std::string>{"Row 2 name"});
  EXPECT_EQ(form.helper->buildCalls, 0);
}

TEST_F(ValidationItemsTest, InactiveFormsAndFormsWithoutAFormEntryLayerAreNeverAsked)
{
  CheckedItem inactiveItem(11, "64", "Inactive");
  CheckedItem noLayerItem(12, "64", "No layer");
  AddForm("Inactive", {&inactiveItem}).flags[1] = kInactiveForm;
  FakeDrawing& noLayer = AddForm("No layer", {&noLayerItem});
  noLayer.formEntryLayerId.reset();
  // Level 0 skips no item for its rule, so the empty result comes from the inactive flag and the
  // absent layer.
  EXPECT_TRUE(Collect(0).empty());
  EXPECT_TRUE(inactiveItem.askedWith.empty());
  EXPECT_TRUE(noLayerItem.askedWith.empty());
}

}  // namespace
}  // namespace validation_items_test
