/*
 * Builds a small casebook page for each test, along with the master form that the page names, and
 * reads the page back as short strings to compare. The constructor fills the zeruriz first and the
 * page second, through the static helpers Row and Item, which add their shapes to the layer "Form
 * Entry". A test can then change the page and call Items, Names or RowTops, which read the live
 * page at each call. Tops fall going down the page, so a row's bottom is its top minus its height.
 */
#pragma once
// A casebook's form page of a zeruriz form, with the forms' services installed: three instances 4.0,
// 4.1, 4.2 of a repeating row "Person" (100 high, tops 1000, 900, 800; master key 4.0) inside the
// plain row 4 "People", each with an item "Name" (Ann, Bob, Cy), and a plain row 5 below with "After"
// ("end"). The zeruriz "Traffic" holds the form "Report" with the template row 4.0: "Name", a "Notes"
// item that a row clone leaves empty, and a form line.

#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormRowXml.h"
#include "drawing/rows/FormRows.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/rows/fiFormRow.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/InstalledFormServices.h"
#include "forms/tests/KindStandIns.h"
#include "forms/tests/XmlValuedItem.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/seams/RowKeyServices.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace row_operations_fixture {
// The property under which the page keeps the name of its form in the zeruriz; the constructor
// sets it to "Report", the name given to the master.
inline constexpr WORD kPropZerurizForm = 1003;

// Both layers have to be there before a shape is placed, because the helpers use the result of
// Qry_Layer without a null check.
inline std::unique_ptr<kDrawing> NewForm(const std::string& name)
{
  auto form = std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
  form->Exec_AddLayer("Form Lines");
  form->Exec_AddLayer("Form Entry");
  return form;
}

// A zeruriz whose workbook holds the form "Report".
class ZerurizBook : public FakeDocument {
public:
  ZerurizBook() : FakeDocument("C:\\Zerurizs\\Traffic.qzr", 1) {}
  // The workbook is a member, so the pointer holds only while the book lives; the fixture and the
  // casebook both keep it through a shared pointer.
  IWorkbook* GetWrkBk() override { return &forms; }
  kWrkBk forms;
};

class RowOperations : public testing::Test {
protected:
  RowOperations()
  {
    zeruriz = std::make_shared<ZerurizBook>();
    casebook.embedded = zeruriz;
    kDrawing& master = *zeruriz->forms.Exec_AppendDrawing(NewForm("Report"));
    Row(master, "4.0", fiFormRow::kRepeatingRow, 1000);
    Item(master, "Name", "4.0", 1000, "");
    Item(master, "Notes", "4.0", 1000, "").SetFlag(6, formItem::kRowCloneEmpty, true);
    // The rule is 5 high, from 1000 down to 995, at the top edge of row 4.0. It gets the row's key
    // before the snapshot, so its saved properties carry the key too.
    auto line = std::make_unique<formItem>(cfRect(SRect(0, 1000, 1000, 995)), "Rule");
    line->SetProperty(formItem::kPropRowKey, "4.0");
    line->Exec_SnapshotProperty();
    master.Qry_Layer("Form Lines")->Exec_AddShape(std::move(line), false);

    page = workbook.Exec_AppendDrawing(NewForm("Report 1"));
    page->SetProperty(kPropZerurizForm, "Report");
    const char* names[] = {"Ann", "Bob", "Cy"};
    // Instance i gets the key 4.i and the top 1000 - 100 * i: Bob, with i = 1, lands in 4.1 at
    // 900. The last one ends at 700, where row 5 begins.
    for (int i = 0; i < 3; ++i) {
      const std::string key = "4." + std::to_string(i);
      Row(*page, key, fiFormRow::kRepeatingRow, 1000 - 100 * i, "4.0");
      Item(*page, "Name", key, 1000 - 100 * i, names[i]);
    }
    Row(*page, "5", fiFormRow::kPlainRow, 700);
    Item(*page, "After", "5", 700, "end");
    // The plain row holding the instances.
    Row(*page, "4", fiFormRow::kPlainRow, 1000).SetProperty(kShape::SavedCopyNumber(formItem::kPropName), "People");
    resources = kParentResources(&casebook, &workbook, page, nullptr, nullptr);
    // Runs last, when every row and item is in its layer.
    page->Exec_RecalcFormEntry();
  }

  // Adds a row and returns a reference to it after the layer has taken ownership. The snapshot is
  // taken between two writes of the key: for "4.1" with master "4.0" the saved key is 4.0 and the
  // current key 4.1. Without a master both are the same.
  static fiFormRow& Row(kDrawing& form, const std::string& key, int type, std::int32_t top,
                        const std::string& master = {}, std::int32_t height = 100)
  {
    auto row = std::make_unique<fiFormRow>(cfRect(SRect(0, top, 1000, top - height)));
    row->SetProperty(formItem::kPropRowKey, master.empty() ? key : master);
    row->SetProperty(formItem::kPropName, type == fiFormRow::kRepeatingRow ? "Person" : "Tail");
    row->SetPropertyInt(formItem::kPropRowType, type);
    row->Exec_SnapshotProperty();
    row->SetProperty(formItem::kPropRowKey, key);
    fiFormRow& placed = *row;
    form.Qry_Layer("Form Entry")->Exec_AddShape(std::move(row), false);
    return placed;
  }
  // Places the item 10 inside the row's top and bottom, which assumes the default height of 100:
  // for top 900 it spans 890 to 810. Name and key are set before the snapshot, so both are saved
  // as well.
  static XmlValuedItem& Item(kDrawing& form, const std::string& name, const std::string& key, std::int32_t top,
                             const std::string& value)
  {
    auto item = std::make_unique<XmlValuedItem>(name, value);
    item->Exec_SetFigure(cfRect(SRect(10, top - 10, 500, top - 90)));
    item->SetProperty(formItem::kPropRowKey, key);
    item->Exec_SnapshotProperty();
    XmlValuedItem& placed = *item;
    form.Qry_Layer("Form Entry")->Exec_AddShape(std::move(item), false);
    return placed;
  }
  // Null when what the layer finds is not a fiFormRow, so a test must check the result before
  // using it.
  fiFormRow* RowAt(const std::string& key) const
  {
    return dynamic_cast<fiFormRow*>(page->Qry_Layer("Form Entry")->Qry_FormRowByKey(key));
  }
  // "key:value@top" of every valued item in layer order.
  std::vector<std::string> Items() const
  {
    std::vector<std::string> out;
    for (const auto& member : page->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
      if (const auto* item = dynamic_cast<const ValuedItem*>(member.get()))
        out.push_back(item->Qry_Property(formItem::kPropRowKey) + ":" + item->value + "@" +
                      std::to_string(FormRowFrame(*item).top));
    return out;
  }
  // The values of the instances' "Name" items by key, sorted.
  std::vector<std::string> Names() const
  {
    // Filtering on the saved name leaves out "After". Sorting makes the result independent of
    // layer order; the fresh page gives 4.0=Ann, 4.1=Bob, 4.2=Cy.
    std::vector<std::string> names;
    for (const auto& member : page->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
      if (const auto* item = dynamic_cast<const ValuedItem*>(member.get());
          item != nullptr && item->Qry_SavedProperty(formItem::kPropName) == "Name")
        names.push_back(item->Qry_Property(formItem::kPropRowKey) + "=" + item->value);
    std::ranges::sort(names);
    return names;
  }
  // Gives "key@top" for the page's rows, in the order in which Qry_FormRows delivers them.
  std::vector<std::string> RowTops() const
  {
    std::vector<kShape*> rows;
    page->Qry_FormRows(rows);
    std::vector<std::string> out;
    for (const kShape* row : rows)
      out.push_back(row->Qry_Property(formItem::kPropRowKey) + "@" + std::to_string(FormRowFrame(*row).top));
    return out;
  }

  // Declared first, so the services are installed before the other members are built and outlive
  // them on destruction.
  InstalledFormServices services;
  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  std::shared_ptr<ZerurizBook> zeruriz;
  FakeDocument casebook{"Forms.brfs", 7};
  kWrkBk workbook;
  kDrawing* page = nullptr;
  kParentResources resources;
};
}  // namespace row_operations_fixture
