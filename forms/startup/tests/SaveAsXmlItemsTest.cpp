// The casebook's Save-as-XML export over real form items: each item writes its value at its XML
// path, items of one form number their instances together, and each failure lands in the error map
// under the form's label and the item's name.

#include "casebook/document/CCasebookDoc.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/ValuedItem.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {
// A zeruriz master whose Save-as-XML root is "Case", with the form "Incident".
class SaveAsXmlItems : public testing::Test {
protected:
  SaveAsXmlItems()
      : m_rows(SetFormRowServices({})),
        m_zerurizs(SetZerurizListSource([this] { return &globals.Get()->GetZerurizCache(); }))
  {
    InstallFormServices();
    auto owned = std::make_unique<kWrkBk>();
    kWrkBk* workbook = owned.get();
    casebook = std::make_unique<CCasebookDoc>(std::move(owned));
    casebook->SetDocProperty(22, "1");
    casebook->SetDocProperty(5, "Case");
    form = workbook->Exec_AddDrawing(
        std::make_unique<kDrawing>("Incident", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)), nullptr);
    form->SetProperty(82, "1");
    layer = form->Exec_AddLayer("Form Entry");
  }
  ~SaveAsXmlItems() override
  {
    SetFormRowServices(m_rows);
    SetZerurizListSource(m_zerurizs);
  }

  void Add(const std::string& name, const std::string& path, const std::string& value)
  {
    auto item = std::make_unique<ValuedItem>(name, value);
    item->SetProperty(formItem::kPropXmlPath, path);
    layer->Exec_AddShape(std::move(item), false);
  }
  // The forms' part of the export, without line breaks and indentation.
  std::string Export(std::map<std::string, std::string>& errors)
  {
    std::string xml;
    EXPECT_TRUE(casebook->SaveAsXml(xml, errors, "<SaveAsXml><Content>Forms</Content></SaveAsXml>"));
    std::string flat;
    for (const char c : xml)
      if (c != '\n' && c != '\r' && c != '\t')
        flat += c;
    return flat;
  }

  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  std::unique_ptr<CCasebookDoc> casebook;
  kDrawing* form = nullptr;
  kLayer* layer = nullptr;

private:
  FormRowServices m_rows;
  ZerurizListSource m_zerurizs;
};

TEST_F(SaveAsXmlItems, ItemsWriteTheirValuesAtTheirPathsAndTheirFailuresIntoTheErrorMap)
{
  Add("Make1", "/Case/Veh[0]/Make", "Ford");
  Add("Make2", "/Case/Veh[1]/Make", "Audi");
  Add("Model1", "/Case/Veh[0]/Model", "T");
  Add("Date", "/Case/Date", "today");
  Add("Again", "/Case/Date", "tomorrow");
  Add("Broken", "/Case/a<b", "x");
  Add("Other", "/Report/Date", "x");

  std::map<std::string, std::string> errors;
  EXPECT_EQ(
      Export(errors),
      "<Case><Veh><Make>Ford</Make><Model>T</Model></Veh><Veh><Make>Audi</Make></Veh><Date>tomorrow</Date></Case>");
  const std::string label = form->Qry_DisplayLabel();
  EXPECT_EQ(errors, (std::map<std::string, std::string>{
                        {label + "::Again", "XML path /Case/Date already exists in the output XML"},
                        {label + "::Broken", "Malformed XML path"},
                        {label + "::Other", "Root element mismatch"},
                    }));
}

}  // namespace
