// A form casebook's recalculation through its workbook with the forms' services installed: every
// formula of every form is built before any dependents are registered, then the formulas and the
// enablement rules register their dependents and the rules are applied.

#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/formulas/FormulaRecalcPass.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/ValuedItem.h"
#include "geometry/figures/input/kParentResources.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace workbook_recalc_test {
namespace {
class WorkbookRecalc : public testing::Test {
protected:
  WorkbookRecalc()
  {
    InstallFormServices();
    const std::filesystem::path forms = globals->GetSysFldr(3);
    std::filesystem::create_directories(forms);
    std::ofstream(forms / "Z.brfs") << "zeruriz";
    zeruriz->workbook.Add("Edit Rules").richText =
        R"x(<Rules><Ruleset Name="PlateRule" Action="protect"><Rule Dep="Kind" Value="Truck"/></Ruleset></Rules>)x";
    globals->SetZerurizFileLoader([this](const std::string&, int) { return zeruriz; });
  }

  kDrawing* AddForm(const std::string& name)
  {
    kDrawing* form = workbook.Exec_AddDrawing(
        std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)), nullptr);
    form->SetProperty(82, "1");
    form->Exec_AddLayer("Form Entry");
    return form;
  }
  ValuedItem& Add(kDrawing* form, const std::string& name, const std::string& value, WORD number = 0,
                  const std::string& text = {})
  {
    auto item = std::make_unique<ValuedItem>(name, value);
    if (number != 0)
      item->SetProperty(number, text);
    ValuedItem& added = *item;
    form->Qry_Layer("Form Entry")->Exec_AddShape(std::move(item), false);
    return added;
  }

  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  std::shared_ptr<FakeDocument> zeruriz = std::make_shared<FakeDocument>("Z.brfs", 1);
  FakeDocument casebook{"Z.brfs", 7};
  kWrkBk workbook;
};

TEST_F(WorkbookRecalc, DependentsSurviveTheBuildingOfLaterForms)
{
  // The reading form comes first, so its dependent is registered only after the form it reads is built.
  kDrawing* summary = AddForm("Summary");
  kDrawing* incident = AddForm("Incident");
  ValuedItem& copy = Add(summary, "Copy", "", formItem::kPropFormula, "=Incident!Total");
  ValuedItem& qty = Add(incident, "Qty", "2");
  ValuedItem& total = Add(incident, "Total", "", formItem::kPropFormula, "=add(Qty,1)");
  ValuedItem& kind = Add(incident, "Kind", "Truck");
  ValuedItem& plate = Add(incident, "Plate", "AB 12", formItem::kPropEnableRule, "PlateRule");

  workbook.Exec_RecalcFormPagesOf(&casebook);

  // The copy reads the quantity through the total.
  kParentResources incidentResources(&casebook, &workbook, incident, nullptr, nullptr);
  EXPECT_EQ(FormulaDependents(qty, incidentResources),
            (std::vector<kDep>{{summary->Qry_Id(), copy.Qry_Id()}, {incident->Qry_Id(), total.Qry_Id()}}));
  EXPECT_EQ(qty.Qry_Dependents(), (std::vector<kDep>{{incident->Qry_Id(), total.Qry_Id()}}));
  EXPECT_EQ(total.Qry_Dependents(), (std::vector<kDep>{{summary->Qry_Id(), copy.Qry_Id()}}));
  EXPECT_EQ(kind.Qry_Dependents(), (std::vector<kDep>{{incident->Qry_Id(), plate.Qry_Id()}}));
  EXPECT_NE(plate.Qry_ItemFlags() & formItem::kReadOnly, 0u) << "the rule was applied";
  EXPECT_EQ(plate.value, "");
  kParentResources resources(&casebook, &workbook, summary, nullptr, nullptr);
  EXPECT_EQ(copy.Qry_ValueForMember(resources, ""), "3");
}
}  // namespace
}  // namespace workbook_recalc_test
