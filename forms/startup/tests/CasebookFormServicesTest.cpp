// What the casebook asks of the forms, through its own callers: a formula name format evaluated over
// the casebook's forms (CasebookName) and the failed validations of its form items
// (CollectValidationItems).

#include "casebook/document/CCasebookDoc.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/startup/CaseNameFormula.h"
#include "forms/tests/ValuedItem.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace casebook_form_services_test {
namespace {
// A casebook of a workbook with the form "Incident" holding the items "Date" and "Place".
class CasebookFormServices : public testing::Test {
protected:
  // Installing returns the formula that was there before. It is kept for the destructor, because
  // the slot is shared by the whole process.
  CasebookFormServices() : m_previousFormula(InstallCaseNameFormula(std::make_shared<CaseNameFormula>()))
  {
    // The save check builds its message from this string, with %1 replaced by the item's label.
    strings.Set(8300, "%1 is required.");
    auto owned = std::make_unique<kWrkBk>();
    workbook = owned.get();
    casebook = std::make_unique<CCasebookDoc>(std::move(owned));
    form = workbook->Exec_AddDrawing(
        std::make_unique<kDrawing>("Incident", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)), nullptr);
    form->SetProperty(82, "1");
    kLayer* layer = form->Exec_AddLayer("Form Entry");
    // Date holds spaces and a colon so that the name cases can show how they are replaced; Place
    // is empty so that it can fail both the name and the required check.
    for (auto [name, value] : {std::pair{"Date", "12 Main St: 4"}, std::pair{"Place", ""}}) {
      auto item = std::make_unique<ValuedItem>(name, value);
      items.push_back(item.get());
      layer->Exec_AddShape(std::move(item), false);
    }
  }
  ~CasebookFormServices() override { InstallCaseNameFormula(m_previousFormula); }

  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  LogCapture log;
  kWrkBk* workbook = nullptr;
  std::unique_ptr<CCasebookDoc> casebook;
  kDrawing* form = nullptr;
  std::vector<ValuedItem*> items;

private:
  std::shared_ptr<ICaseNameFormula> m_previousFormula;
};

// One name format with the outcome expected of it: the return value, the resulting name and the
// text of the construction errors.
struct NameCase {
  const char* name;
  const char* format;
  bool result;
  const char* expectedName;
  const char* constructionErrors;
};

// In a name, each run of spaces and punctuation becomes one hyphen: "12 Main St: 4" gives
// "12-Main-St-4", and appending " x" gives "12-Main-St-4-x". An empty value fails without any
// error text, while an unknown form and an operation with too few operands each report why.
const NameCase kNameCases[] = {
    {"AnotherFormsItem", "=Incident!Date", true, "12-Main-St-4", ""},
    {"AnOperation", "=concat(Incident!Date,\" x\")", true, "12-Main-St-4-x", ""},
    {"AnEmptyValue", "=Incident!Place", false, "", ""},
    {"AMissingForm", "=Witness!Date", false, "",
     "Formula reference item \"Witness!Date\" is not found in this casebook"},
    {"AParseError", "=sub(1)", false, "", "The sub operation requires 2 operands"},
};

// Joins the casebook fixture with the table, so every case gets a fresh casebook and a freshly
// installed formula.
class CaseNameTest : public CasebookFormServices, public testing::WithParamInterface<NameCase> {};

TEST_P(CaseNameTest, TheFormulaReadsTheCasebooksForms)
{
  const NameCase& c = GetParam();
  // Starts with a text that no case expects, which shows that a failed format clears the name
  // instead of leaving the old one.
  std::string name = "old";
  std::string referenceErrors;
  std::string constructionErrors;
  EXPECT_EQ(casebook->MakeCasebookName(c.format, name, referenceErrors, constructionErrors), c.result);
  EXPECT_EQ(name, c.expectedName);
  EXPECT_EQ(constructionErrors, c.constructionErrors);
  EXPECT_EQ(referenceErrors, "");
  // Evaluation needs a page in the workbook for a while. The count must be back to the single form
  // Incident, in the failing cases as well.
  EXPECT_EQ(workbook->Qry_DrawingCount(), 1) << "the formula's page is removed again";
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseNameTest, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Drives the formula object directly in the order it needs: make the page, add it to the workbook,
// build the formula, then check its terms.
TEST_F(CasebookFormServices, TheTermCheckNamesEachReferenceThatNoLongerResolves)
{
  CaseNameFormula formula;
  std::unique_ptr<IDrawing> owned = formula.MakeFormulaPage("Name", "=concat(Incident!Date,Incident!Place)");
  // The reference is taken before the move, since owned is null once the workbook has the page.
  IDrawing& page = *owned;
  workbook->AddDrawing(std::move(owned));
  std::string errors;
  // An assertion that stops the test, because the later checks mean nothing without a built
  // formula.
  ASSERT_TRUE(formula.BuildFormula(*casebook, page, errors)) << errors;
  std::vector<std::string> messages;
  EXPECT_TRUE(formula.CheckTerms(*casebook, page, messages));
  EXPECT_TRUE(messages.empty());

  // Renaming Place breaks one of the two references. Date still resolves, so exactly one message
  // is expected, and the earlier check left the vector empty.
  items[1]->SetProperty(formItem::kPropName, "Renamed");
  EXPECT_FALSE(formula.CheckTerms(*casebook, page, messages));
  EXPECT_EQ(messages,
            std::vector<std::string>{"Formula reference item \"Incident!Place\" is not found in this casebook"});
  // The value is Date followed by the empty Place, and it keeps its spaces and colon: the hyphens
  // belong to the casebook name, not to the formula.
  EXPECT_EQ(formula.FormulaValue(*casebook, page), "12 Main St: 4") << "the built formula still reads its items";
}

TEST_F(CasebookFormServices, ARequiredEmptyItemFailsTheSaveCheck)
{
  // Both items carry the rule that the collection below asks for with the same 64. Only Place is
  // empty, so only it may fail.
  items[0]->SetProperty(formItem::kPropValidationRule, "64");
  items[1]->SetProperty(formItem::kPropValidationRule, "64");
  items[1]->SetProperty(formItem::kPropLabel, "Place of loss");
  std::vector<std::unique_ptr<kValidationItem>> failed;
  casebook->CollectValidationItems(64, failed);
  ASSERT_EQ(failed.size(), 1u);
  // The message uses the label "Place of loss" and not the item's name "Place".
  EXPECT_EQ(failed[0]->message, "Place of loss is required.");
  EXPECT_EQ(failed[0]->formId, static_cast<int>(form->Qry_Id()));
  // The path of ids ends at the item itself, so a caller can find the failed item from its last
  // element.
  EXPECT_EQ(failed[0]->idPath.back(), items[1]->Qry_Id());
}
}  // namespace
}  // namespace casebook_form_services_test
