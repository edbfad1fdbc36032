// Case data a host passes in reaches the diagram form's items by their XML paths once the forms are
// installed.

#include "casebook/document/CCasebookDoc.h"
#include "control/controls/CaseDataXml.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiText.h"
#include "forms/startup/FormServices.h"
#include "geometry/figures/closed/cfRect.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>

namespace case_data_items_test {
namespace {

// Holds a casebook with one diagram form and two text items that differ only in name and XML path,
// so a difference after the load comes from the path.
class CaseDataItems : public testing::Test {
protected:
  // The XML slots are emptied before the body runs. The installer keeps slots that are already
  // filled, so only empty ones are sure to receive the forms' own functions.
  CaseDataItems() : m_previous(SetFormXmlServices({}))
  {
    InstallFormServices();
    auto owned = std::make_unique<kWrkBk>();
    // The raw pointer is taken before the casebook becomes the owner of the workbook; afterwards
    // the unique_ptr is empty.
    workbook = owned.get();
    casebook = std::make_unique<CCasebookDoc>(std::move(owned));
    form = workbook->Exec_AddDrawing(
        std::make_unique<kDrawing>("Diagram", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)), nullptr);
    form->SetProperty(82, "1");
    kLayer* layer = form->Exec_AddLayer("Form Entry");
    // The order matters to the test: items[0] is the bound item and items[1] the one with an empty
    // path.
    for (const auto& [name, path] : {std::pair{"Number", "/DOCPROP/CASE_NUMBER"}, std::pair{"Unbound", ""}}) {
      auto item = std::make_unique<fiText>(cfRect(SRect(0, 100, 200, 0)), name);
      item->Exec_SetTextValue("before");
      item->SetProperty(formItem::kPropXmlPath, path);
      items.push_back(item.get());
      layer->Exec_AddShape(std::move(item), false);
    }
  }
  // Puts the former slots back so that later tests in the same process do not see this fixture's
  // services.
  ~CaseDataItems() override { SetFormXmlServices(m_previous); }

  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  kWrkBk* workbook = nullptr;
  std::unique_ptr<CCasebookDoc> casebook;
  kDrawing* form = nullptr;
  std::vector<fiText*> items;

private:
  FormXmlServices m_previous;
};

TEST_F(CaseDataItems, TheDiagramFormsBoundItemsTakeTheCaseDataValues)
{
  EXPECT_TRUE(FormServicesInstalled());
  // The element CASE_NUMBER inside DOCPROP matches the path /DOCPROP/CASE_NUMBER, so the first
  // item's "before" becomes "2026-0417".
  const kResult result =
      ApplyCaseData(*casebook, "<DOCPROP><CASE_NUMBER>2026-0417</CASE_NUMBER></DOCPROP>", CaseDataSource::TextOnly);
  EXPECT_TRUE(result.m_ok);
  EXPECT_EQ(items[0]->Qry_TextValue(), "2026-0417");
  EXPECT_EQ(items[1]->Qry_TextValue(), "before") << "an item without an XML path keeps its text";
}

}  // namespace
}  // namespace case_data_items_test
