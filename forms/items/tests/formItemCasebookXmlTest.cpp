// A form item's casebook XML element found again by the row walker, with and without a master copy
// of its name.
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/rows/FormRowXml.h"
#include "forms/items/formItem.h"
#include "geometry/figures/closed/cfRect.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace form_item_casebook_xml_test {
namespace {
constexpr WORD kValueProperty = 5000;

// A form item whose casebook XML value is its property 5000 in the child "value".
class ValueItem : public formItem {
public:
  ValueItem(const std::string& name, const std::string& value) : formItem(cfRect(SRect(0, 30, 40, 10)), name)
  {
    SetProperty(kValueProperty, value);
  }
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources&) override
  {
    if (FormItemXml::AddItemElement(xml, *this))
      xml.AddChild("value", Qry_Property(kValueProperty));
  }
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources&) override
  {
    xml.ResetChild();
    if (xml.FindChild("value"))
      SetProperty(kValueProperty, xml.ChildData());
  }
};
}  // namespace

TEST(formItemCasebookXml, AnItemWithOrWithoutAMasterNameLoadsItsValueBack)
{
  kDrawing form("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
  form.SetProperty(1003, "Vehicle Form");
  kLayer* layer = form.Exec_AddLayer("Form Entry");
  auto snapshotted = std::make_unique<ValueItem>("Make", "Ford");
  snapshotted->Exec_SnapshotProperty();
  ValueItem& withMaster = *snapshotted;
  layer->Exec_AddShape(std::move(snapshotted), false);
  auto plain = std::make_unique<ValueItem>("Plate", "ABC 123");
  ValueItem& withoutMaster = *plain;
  layer->Exec_AddShape(std::move(plain), false);

  XmlCursor xml;
  kBroadcastResources resources;
  form.StoreFormToXmlImplicit(xml, resources);
  withMaster.SetProperty(kValueProperty, "");
  withoutMaster.SetProperty(kValueProperty, "");
  // The row walker reads the children of "AllForm", as the form's loader hands them over.
  xml.Reset();
  ASSERT_TRUE(xml.FindNext());
  ASSERT_TRUE(xml.Enter());
  ASSERT_TRUE(xml.FindNext("AllForm"));
  ASSERT_TRUE(xml.Enter());
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  layer->Qry_FormRowsAndItems(rows, items);
  kParentResources parent;
  FormRowXml::LoadRow(xml, form, parent, nullptr, rows, items);

  EXPECT_EQ(withMaster.Qry_Property(kValueProperty), "Ford");
  EXPECT_EQ(withoutMaster.Qry_Property(kValueProperty), "ABC 123") << xml.Text();
}
}  // namespace form_item_casebook_xml_test
