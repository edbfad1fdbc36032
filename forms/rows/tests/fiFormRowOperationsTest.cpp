// The row operations on a casebook's form page with the installed services and the real drawing
// operations: new instances from the zeruriz's template row, delete, move and fold.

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
#include "forms/tests/KindStandIns.h"
#include "forms/tests/XmlValuedItem.h"
#include "geometry/figures/cfRect.h"
#include "geometry/figures/kParentResources.h"
#include "shapes/seams/RowKeyServices.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr WORD kPropZerurizForm = 1003;

std::unique_ptr<kDrawing> NewForm(const std::string& name)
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
  IWorkbook* GetWrkBk() override { return &forms; }
  kWrkBk forms;
};

// A casebook page "Report 1" of the zeruriz form "Report" holding three instances 4.0, 4.1, 4.2 of a
// repeating row (100 high, tops 1000, 900, 800) with an item "Name" each, and a plain row 5 below.
// The zeruriz form holds the template row 4.0 with "Name", a "Notes" item that a clone leaves empty and
// a form line.
class RowOperations : public testing::Test {
protected:
  RowOperations()
      : m_repeating(SetRepeatingRowServices({})),
        m_rows(SetFormRowServices({})),
        m_xml(SetFormXmlServices({})),
        m_keys(g_rowKeyServices.Get())
  {
    InstallFormServices();
    zeruriz = std::make_shared<ZerurizBook>();
    casebook.embedded = zeruriz;
    kDrawing& master = *zeruriz->forms.Exec_AppendDrawing(NewForm("Report"));
    Row(master, "4.0", fiFormRow::kRepeatingRow, 1000);
    Item(master, "Name", "4.0", 1000, "");
    Item(master, "Notes", "4.0", 1000, "").SetFlag(6, formItem::kRowCloneEmpty, true);
    auto line = std::make_unique<formItem>(cfRect(SRect(0, 1000, 1000, 995)), "Rule");
    line->SetProperty(formItem::kPropRowKey, "4.0");
    line->Exec_SnapshotProperty();
    master.Qry_Layer("Form Lines")->Exec_AddShape(std::move(line), false);

    page = workbook.Exec_AppendDrawing(NewForm("Report 1"));
    page->SetProperty(kPropZerurizForm, "Report");
    const char* names[] = {"Ann", "Bob", "Cy"};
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
    page->Exec_RecalcFormEntry();
  }
  ~RowOperations() override
  {
    SetRepeatingRowServices(m_repeating);
    SetFormRowServices(m_rows);
    SetFormXmlServices(m_xml);
    g_rowKeyServices.Set(m_keys);
  }

  static fiFormRow& Row(kDrawing& form, const std::string& key, int type, std::int32_t top,
                        const std::string& master = {})
  {
    auto row = std::make_unique<fiFormRow>(cfRect(SRect(0, top, 1000, top - 100)));
    row->SetProperty(formItem::kPropRowKey, master.empty() ? key : master);
    row->SetProperty(formItem::kPropName, type == fiFormRow::kRepeatingRow ? "Person" : "Tail");
    row->SetPropertyInt(formItem::kPropRowType, type);
    row->Exec_SnapshotProperty();
    row->SetProperty(formItem::kPropRowKey, key);
    fiFormRow& placed = *row;
    form.Qry_Layer("Form Entry")->Exec_AddShape(std::move(row), false);
    return placed;
  }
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
  std::vector<std::string> RowTops() const
  {
    std::vector<kShape*> rows;
    page->Qry_FormRows(rows);
    std::vector<std::string> out;
    for (const kShape* row : rows)
      out.push_back(row->Qry_Property(formItem::kPropRowKey) + "@" + std::to_string(FormRowFrame(*row).top));
    return out;
  }

  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  std::shared_ptr<ZerurizBook> zeruriz;
  FakeDocument casebook{"Forms.brfs", 7};
  kWrkBk workbook;
  kDrawing* page = nullptr;
  kParentResources resources;

private:
  RepeatingRowServices m_repeating;
  FormRowServices m_rows;
  FormXmlServices m_xml;
  RowKeyServices m_keys;
};

TEST_F(RowOperations, InsertPutsANewInstanceFromTheTemplateInTheRowsPlace)
{
  fiFormRow* made = RowAt("4.0")->Exec_InsertRow(resources);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Qry_Property(formItem::kPropRowKey), "4.0");
  EXPECT_EQ(made->Qry_SavedProperty(formItem::kPropRowKey), "4.0") << "the template's key is the master key";
  EXPECT_EQ(Items(), (std::vector<std::string>{"4.0:@990", "4.0:@990", "4.1:Ann@890", "4.2:Bob@790", "4.3:Cy@690",
                                               "5:end@590"}));
  EXPECT_EQ(page->Qry_Layer("Form Lines")->Qry_Shapes().Qry_Count(), 1u);
}

TEST_F(RowOperations, AppendAddsAfterTheLastInstanceOfTheGroup)
{
  fiFormRow* made = RowAt("4.1")->Exec_AppendRow(resources);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Qry_Property(formItem::kPropRowKey), "4.3");
  EXPECT_EQ(FormRowFrame(*made).top, 700) << "at the old bottom of 4.2";
  EXPECT_EQ(RowTops(), (std::vector<std::string>{"4.0@1000", "4.1@900", "4.2@800", "4.3@700", "5@600", "4@1000"}));
}

TEST_F(RowOperations, CloneCopiesTheValuesButNotTheRowCloneEmptyItems)
{
  // Instance 4.1 has the template's "Notes" too, with a value.
  Item(*page, "Notes", "4.1", 900, "private").SetFlag(6, formItem::kRowCloneEmpty, true);
  fiFormRow* made = RowAt("4.1")->Exec_CloneRow(resources);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Qry_Property(formItem::kPropRowKey), "4.2");
  std::vector<std::string> copied;
  for (const std::string& item : Items())
    if (item.starts_with("4.2:"))
      copied.push_back(item);
  EXPECT_EQ(copied, (std::vector<std::string>{"4.2:Bob@790", "4.2:@790"}));
  EXPECT_NE(RowAt("4.3"), nullptr) << "the former 4.2";
}

TEST_F(RowOperations, DeleteRemovesTheInstanceAndItsDiagram)
{
  kDrawing* scene = workbook.Exec_AppendDrawing(NewForm("Scene 2"));
  auto view = std::make_unique<fiDrView>("View");
  view->SetProperty(formItem::kPropRowKey, "4.1");
  view->SetProperty(formItem::kPropLinkScene, "Scene 2");
  page->Qry_Layer("Form Entry")->Exec_AddShape(std::move(view), false);
  const DWORD sceneId = scene->Qry_Id();

  RowAt("4.1")->Exec_DeleteRow(resources);
  EXPECT_EQ(Items(), (std::vector<std::string>{"4.0:Ann@990", "4.1:Cy@890", "5:end@790"}));
  EXPECT_EQ(workbook.Qry_DrawingById(sceneId), nullptr);
}

struct MoveCase {
  const char* name;
  const char* key;
  int step;
  std::vector<std::string> items;
};

class RowMoves : public RowOperations, public testing::WithParamInterface<MoveCase> {};

TEST_P(RowMoves, MoveWithinTheGroup)
{
  RowAt(GetParam().key)->Exec_MoveRow(resources, GetParam().step);
  EXPECT_EQ(Items(), GetParam().items);
}

const std::vector<std::string> kUnmoved{"4.0:Ann@990", "4.1:Bob@890", "4.2:Cy@790", "5:end@690"};
INSTANTIATE_TEST_SUITE_P(
    Cases, RowMoves,
    testing::Values(MoveCase{"FirstDownByOne", "4.0", 1, {"4.0:Bob@990", "4.1:Ann@890", "4.2:Cy@790", "5:end@690"}},
                    MoveCase{"LastUpByOne", "4.2", -1, {"4.0:Ann@990", "4.1:Cy@890", "4.2:Bob@790", "5:end@690"}},
                    MoveCase{"LastToTheTop", "4.2", -32767, {"4.0:Cy@990", "4.1:Ann@890", "4.2:Bob@790", "5:end@690"}},
                    MoveCase{"LastToTheBottom", "4.2", 32767, kUnmoved}, MoveCase{"FirstUp", "4.0", -1, kUnmoved},
                    MoveCase{"AnotherStep", "4.1", 2, kUnmoved}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(RowOperations, WithoutTheTemplateNothingIsAdded)
{
  const std::vector<std::string> before = Items();
  page->SetProperty(kPropZerurizForm, "Missing");
  EXPECT_EQ(RowAt("4.0")->Exec_InsertRow(resources), nullptr);
  EXPECT_EQ(RowAt("4.0")->Exec_AppendRow(resources), nullptr);
  EXPECT_EQ(RowAt("4.0")->Exec_CloneRow(resources), nullptr);
  page->SetProperty(kPropZerurizForm, "Report");
  RowAt("4.1")->SetProperty(kShape::SavedCopyNumber(formItem::kPropRowKey), "9.9");
  EXPECT_EQ(RowAt("4.1")->Exec_InsertRow(resources), nullptr);
  EXPECT_EQ(Items(), before);
}

TEST_F(RowOperations, TogglingTwiceRestoresTheGeometry)
{
  const std::vector<std::string> before = Items();
  fiFormRow& row = *RowAt("4.1");
  row.Exec_ToggleCollapse(resources);
  EXPECT_EQ(row.Qry_PropertyInt(fiFormRow::kPropFoldedHeight), 100);
  EXPECT_EQ(Items()[3], "5:end@790") << "later shapes move up";
  row.Exec_ToggleCollapse(resources);
  EXPECT_EQ(Items(), before);
  EXPECT_EQ(row.Qry_Property(fiFormRow::kPropFoldedHeight), "");
}

TEST_F(RowOperations, TheRememberPathStaysInTheUsersDataFolders)
{
  const std::string user = globals->GetUserFldr();
  const std::string data = globals->GetDataFldr();
  struct Case {
    const char* name;
    const char* pattern;
    std::string saving;
    std::string reading;
  };
  const Case cases[] = {
      {"default", "", user + "/Traffic_Report_Person.xml", user + "/Traffic_Report_Person.xml"},
      {"macros in any case", "&FLDRUSERDATA\\Keep_&TagName.XML", user + "/keep_Person.xml", user + "/keep_Person.xml"},
      {"system data only for reading", "&fldrpgmdata\\&tagname.xml", "", data + "/Person.xml"},
      {"climbing out", "&fldruserdata\\..\\..\\x.xml", "", ""},
      {"absolute elsewhere", "/tmp/x.xml", "", ""},
      {"no valid name", "&fldruserdata\\con", "", ""},
  };
  fiFormRow& row = *RowAt("4.1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    row.SetProperty(fiFormRow::kPropRememberPath, c.pattern);
    EXPECT_EQ(row.Qry_RememberPath(resources, false), c.saving);
    EXPECT_EQ(row.Qry_RememberPath(resources, true), c.reading);
  }
}

TEST_F(RowOperations, TheRememberQuestionDependsOnTheRowsContent)
{
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  page->Qry_Layer("Form Entry")->Qry_FormRowsAndItems(rows, items);
  fiFormRow& filled = *RowAt("4.0");
  fiFormRow empty{cfRect(SRect(0, 100, 100, 0))};
  empty.SetProperty(formItem::kPropRowKey, "9");
  struct Case {
    const char* name;
    const fiFormRow& row;
    bool saving;
    UINT question;
  };
  const Case cases[] = {
      {"saving an empty row", empty, true, fiFormRow::kAskErase},
      {"saving a filled row", filled, true, fiFormRow::kAskRemember},
      {"loading over a filled row", filled, false, fiFormRow::kAskReplace},
      {"loading into an empty row", empty, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.row.Qry_RememberQuestion(rows, items, c.saving), c.question);
  }
}

TEST_F(RowOperations, RememberedValuesComeBackWithTheirInstances)
{
  fiFormRow& people = *RowAt("4");
  const std::string path = people.Qry_RememberPath(resources, false);
  ASSERT_FALSE(path.empty());
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(people.Exec_RememberSave(path, resources));

  // One instance fewer and another value; the second instance is marked as loaded before.
  RowAt("4.2")->Exec_DeleteRow(resources);
  RowAt("4.1")->SetEditState(FormRowXml::kLoadedMark);
  for (const auto& member : page->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
    if (auto* item = dynamic_cast<ValuedItem*>(member.get()); item != nullptr && item->value == "Ann")
      item->value = "Zed";
  RowAt("4")->Exec_RememberLoad(path, resources);
  // The instances the load grows are copies of the template: they also carry its empty "Notes".
  EXPECT_EQ(Items(), (std::vector<std::string>{"4.0:Ann@990", "4.1:Bob@890", "4.1:@890", "4.2:Cy@790", "4.2:@790",
                                               "5:end@690"}));

  const std::vector<std::string> before = Items();
  RowAt("4")->Exec_RememberLoad(path + ".missing", resources);
  EXPECT_EQ(Items(), before) << "an unreadable file loads nothing";
}
}  // namespace
