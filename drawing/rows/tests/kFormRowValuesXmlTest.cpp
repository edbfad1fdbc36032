#include "core/settings/ProfileAccess.h"
#include "core/tables/kEditTable.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/DynamicRowsFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace form_row_values_xml_test {
namespace {
using Strings = std::vector<std::string>;
constexpr WORD kPropXmlPath = 1101;
constexpr WORD kPropGroup = 1113;
constexpr const char* kRowGuid = "12345678-aaaa-bbbb-cccc-1234567890ab";

// Stand-in casebook XML by path: each item adds "Value" with its path under the root and its value
// (property 5000; the text of the temporary item), and reads the value of its current path back.
class XmlByPath {
public:
  // Starts from the current services and swaps just the two XML ones, so the others go on working.
  // The store function keeps a pointer to this object, which is why the destructor has to
  // reinstate the former set.
  XmlByPath()
  {
    FormRowServices services = GetFormRowServices();
    services.storeXmlByPath = [this](kShape& item, XmlCursor& xml, ICasebookDocument*, kDrawing&,
                                     const std::string& root, XmlPathWriteState&) {
      const std::string path = item.Qry_Property(kPropXmlPath);
      // The temporary item named "_TEMP_" carries its value as its text, the others in the fake
      // value property.
      const std::string value =
          item.Qry_Property(17) == "_TEMP_" ? item.GetName() : item.Qry_Property(kFakeValueProperty);
      written.push_back(path + "=" + value);
      // Searching from the top finds the root made by an earlier item, so the values of one cursor
      // share a single root.
      xml.Reset();
      if (!xml.FindNext(root))
        xml.AddElement(root);
      xml.Enter();
      // The empty loop runs past the last child, so that the new element follows those already
      // there.
      while (xml.FindNext()) {
      }
      xml.AddElement("Value", value);
      xml.SetAttribute("path", path);
    };
    // The item's path at the time of the call is the key, so a row must be numbered before it is
    // loaded. Without a matching element the item keeps its value.
    services.loadXmlByPath = [](kShape& item, XmlCursor& xml, kParentResources&, const std::string& root) {
      xml.Reset();
      if (!xml.FindNext(root) || !xml.Enter())
        return;
      while (xml.FindNext("Value"))
        if (xml.Attribute("path") == item.Qry_Property(kPropXmlPath))
          item.SetProperty(kFakeValueProperty, xml.Data());
    };
    m_saved = SetFormRowServices(services);
  }
  ~XmlByPath() { SetFormRowServices(m_saved); }

  Strings written;

private:
  FormRowServices m_saved;
};

// One row record at position 3 over a region with the row GUID, holding the items given.
class RowXmlWriteTest : public ::testing::Test {
protected:
  RowXmlWriteTest()
  {
    auto region = std::make_unique<kCfWrap>(SRect(0, 100, 100, 0));
    // Set while the region is still held here; the next statement moves it to the layer and leaves
    // this pointer empty.
    region->SetProperty(60, kRowGuid);
    row =
        std::make_unique<kFormRowHelper>(3, page.Rows().Exec_AddShape(std::move(region), false), SRect(0, 100, 100, 0));
  }
  fiText& Item(const std::string& path, const std::string& value, const std::string& group = {})
  {
    fiText& item = page.Add<fiText>(page.Entry(), SRect(10, 90, 20, 80));
    item.SetProperty(kPropXmlPath, path);
    item.SetProperty(kFakeValueProperty, value);
    item.SetProperty(kPropGroup, group);
    row->AddEntryId(item.Qry_Id());
    return item;
  }
  // Each call uses a fresh cursor and write state and clears the record, so the result shows this
  // one pass alone.
  Strings Write(const std::string& group, int number)
  {
    XmlCursor xml;
    XmlPathWriteState state;
    byPath.written.clear();
    row->Exec_XmlWrite(xml, group, nullptr, *page.drawing, "CASE", number, state);
    return byPath.written;
  }

  XmlByPath byPath;
  FormPage page;
  std::unique_ptr<kFormRowHelper> row;
};

// The identity path is the folder of the first path that has one, with RowGuid in place of the
// last name: "CASE\People\Person[+3]\Name" gives "CASE/People/Person[+3]/RowGuid". It is written
// before the items, and the item without a path is passed over when looking for it.
TEST_F(RowXmlWriteTest, CasebookXmlCarriesTheRowIdentityThroughATemporaryItem)
{
  Item("", "no path");
  Item("CASE\\People\\Person[+3]\\Name", "Ann");
  const std::size_t members = page.Entry().Qry_Shapes().Qry_Count();
  EXPECT_EQ(Write("", 3), (Strings{"CASE/People/Person[+3]/RowGuid=" + std::string(kRowGuid), "=no path",
                                   "CASE\\People\\Person[+3]\\Name=Ann"}));
  EXPECT_EQ(page.Entry().Qry_Shapes().Qry_Count(), members) << "the temporary item is gone";
}

// The two conditions are tried one at a time: first a GUID with a path that has no folder, then a
// path with a folder after the GUID has been cleared.
TEST_F(RowXmlWriteTest, WithoutAnIdentityOrAPathWithAFolderThereIsNoIdentityElement)
{
  Item("Name", "Ann");
  EXPECT_EQ(Write("", 3), (Strings{"Name=Ann"}));
  page.Rows().Qry_Shapes().Qry_Members().front()->SetProperty(60, "");
  Item("CASE\\Person[+3]\\Age", "40");
  EXPECT_EQ(Write("", 3), (Strings{"Name=Ann", "CASE\\Person[+3]\\Age=40"}));
}

TEST_F(RowXmlWriteTest, AGroupWritesItsItemsIgnoringCaseAndGroupOnlyItemsWaitForTheirGroup)
{
  Item("P[+3]\\Name", "Ann", "People");
  Item("P[+3]\\Car", "Ford", "Vehicles");
  fiText& secret = Item("P[+3]\\Note", "kept", "PEOPLE");
  // This bit marks an item as belonging to its group only, so a pass without a group leaves it
  // out.
  secret.SetFlag(1, DWORD{1} << 28, true);
  // A pass for a group writes no identity element, and "people" matches both "People" and
  // "PEOPLE".
  EXPECT_EQ(Write("people", 3), (Strings{"P[+3]\\Name=Ann", "P[+3]\\Note=kept"}));
  const Strings all = Write("", 3);
  // The first entry is the row identity, so the comparison starts at the second.
  EXPECT_EQ(Strings(all.begin() + 1, all.end()), (Strings{"P[+3]\\Name=Ann", "P[+3]\\Car=Ford"}))
      << "without a group every item but the group-only one";
}

TEST_F(RowXmlWriteTest, AnItemWrittenUnderAnotherNumberGetsItsPathBack)
{
  fiText& item = Item("P[+3]\\Name", "Ann", "People");
  // The record stands at position 3 but is written as number 1, so "[+3]" becomes "[+1]" for the
  // time of the write only.
  EXPECT_EQ(Write("People", 1), (Strings{"P[+1]\\Name=Ann"}));
  EXPECT_EQ(item.Qry_Property(kPropXmlPath), "P[+3]\\Name");
}

// A form of five rows whose fields belong to the remember group "Cargo" at CASE\Cargo\Item[+n]\Weight,
// added rows taking the same from the master; the work folder is a temporary folder.
class RememberRowsTest : public kFormHelperAddTest {
protected:
  RememberRowsTest()
  {
    for (std::int32_t top : {700, 600, 500, 400, 300})
      AddRow(page, top);
    // The master is prepared like the page, because rows added on loading are taken from it.
    for (FormPage* on : {&page, &master})
      for (const auto& member : on->Entry().Qry_Shapes().Qry_Members())
        if (member->Qry_Property(17) == "Weight[0]") {
          member->SetProperty(kPropGroup, "Cargo");
          member->SetProperty(kPropXmlPath, "CASE\\Cargo\\Item[+0]\\Weight");
        }
    // From here on each row has its own path, from Item[+0] to Item[+4].
    for (int i = 0; i < 5; ++i)
      Rows()[i]->Exec_Number(*page.drawing, i, 5);
    IniWriteString("Folders", "AppData", work.Path().string());
    resources.drawing = page.drawing.get();
  }
  // Looks the field up anew on each call, since loading replaces the rows. A reference from before
  // a load must not be used after it, and the row must exist.
  kShape& Field(int row)
  {
    kShape* field = nullptr;
    page.Entry().Qry_Shapes().Qry_FindById(Rows()[row]->Qry_EntryIds().front(), field);
    return *field;
  }
  Strings Values()
  {
    Strings values;
    for (std::size_t i = 0; i < Rows().size(); ++i)
      values.push_back(Field(static_cast<int>(i)).Qry_Property(kFakeValueProperty));
    return values;
  }
  std::filesystem::path File(const std::string& name) const { return work.Path() / (name + ".xml"); }

  TempProfile profile;
  TempFolder work;
  XmlByPath byPath;
  kParentResources resources;
};

TEST_F(RememberRowsTest, FilledRowsAreWrittenWithoutGapsAndReadBackWithOneEmptyRowAfterThem)
{
  Field(0).SetProperty(kFakeValueProperty, "10 kg");
  Field(2).SetProperty(kFakeValueProperty, "30 kg");
  // The last argument 1 saves and 0 loads. Rows 0 and 2 are filled, so row 2 is saved under index
  // 1 and the empty row between them leaves no gap.
  Helper().Exec_RememberRows(resources, "Cargo", 1);
  XmlCursor file;
  ASSERT_TRUE(file.Load(File("Cargo")));
  EXPECT_TRUE(file.FindNext("CASE")) << "the root without a zeruriz";
  EXPECT_EQ(byPath.written, (Strings{"CASE\\Cargo\\Item[+0]\\Weight=10 kg", "CASE\\Cargo\\Item[+1]\\Weight=30 kg"}));

  // This value is not in the file; that it is gone afterwards shows that loading discards the rows
  // on the form.
  Field(3).SetProperty(kFakeValueProperty, "replaced");
  Helper().Exec_RememberRows(resources, "Cargo", 0);
  EXPECT_EQ(Values(), (Strings{"10 kg", "30 kg", ""}));
  // Two loaded rows and one empty row make three, in the drawing's row count 1017 as well as in
  // each row's 1109.
  EXPECT_EQ(page.drawing->Qry_Property(1017), "3");
  EXPECT_EQ(Field(2).Qry_Property(kPropXmlPath), "CASE\\Cargo\\Item[+2]\\Weight") << "numbered i of n";
  EXPECT_EQ(Field(1).Qry_Property(1109), "3");
}

TEST_F(RememberRowsTest, WithoutAFileOneFreshEmptyRowIsLeft)
{
  Field(4).SetProperty(kFakeValueProperty, "old");
  // Loading without a file still clears the form: five rows shrink to one, numbered 0, and "old"
  // is gone.
  Helper().Exec_RememberRows(resources, "Cargo", 0);
  EXPECT_EQ(Values(), Strings{""});
  EXPECT_EQ(page.drawing->Qry_Property(1017), "1");
  EXPECT_EQ(Field(0).Qry_Property(1108), "0");
}

TEST_F(RememberRowsTest, RowsThatCannotBeAddedAreDroppedWithARecord)
{
  for (int i = 0; i < 3; ++i)
    Field(i).SetProperty(kFakeValueProperty, std::to_string(i + 1) + " kg");
  Helper().Exec_RememberRows(resources, "Cargo", 1);
  // The limit is set after saving, so the file holds three rows where two are allowed. It goes on
  // the present rows and on the master, from which added rows take theirs.
  for (kFormRowHelper* row : Rows())
    row->Qry_RegionShape(*page.drawing)->SetProperty(11005, "2");
  master.Rows().Qry_Shapes().Qry_Members().front()->SetProperty(11005, "2");
  LogCapture log;
  Helper().Exec_RememberRows(resources, "Cargo", 0);
  // With the limit reached there is no room for the usual empty row at the end; the logged row
  // number 2 counts from zero.
  EXPECT_EQ(Values(), (Strings{"1 kg", "2 kg"}));
  EXPECT_NE(log.Text().find("from row 2 on were not loaded"), std::string::npos) << log.Text();
}

TEST_F(RememberRowsTest, RememberingEmptyRowsErasesTheRememberedValues)
{
  Field(1).SetProperty(kFakeValueProperty, "20 kg");
  Helper().Exec_RememberRows(resources, "Cargo", 1);
  ASSERT_TRUE(std::filesystem::exists(File("Cargo")));
  Field(1).SetProperty(kFakeValueProperty, "");
  // Saving with no filled row deletes the file, so that a later load does not bring back "20 kg".
  Helper().Exec_RememberRows(resources, "Cargo", 1);
  EXPECT_FALSE(std::filesystem::exists(File("Cargo")));
}

TEST_F(RememberRowsTest, NothingForAnEmptyGroupAFormWithoutRowsOrNoWorkFolder)
{
  Field(0).SetProperty(kFakeValueProperty, "10 kg");
  Helper().Exec_RememberRows(resources, "", 1);
  Helper().Exec_RememberRows(resources, "", 0);
  EXPECT_EQ(Rows().size(), 5u);
  // Without a folder a load must leave the five rows alone, unlike a load that merely finds no
  // file.
  IniWriteString("Folders", "AppData", "");
  Helper().Exec_RememberRows(resources, "Cargo", 0);
  EXPECT_EQ(Rows().size(), 5u) << "no work folder";
  // The folder is put back so that the layout added next is the one remaining reason why nothing
  // is saved.
  IniWriteString("Folders", "AppData", work.Path().string());
  page.Add<kFormLayout>(page.Rows(), Band(100));
  Helper().Exec_RememberRows(resources, "Cargo", 1);
  EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

TEST_F(RememberRowsTest, AGroupNameThatIsNoPlainFileNameIsRefused)
{
  Field(0).SetProperty(kFakeValueProperty, "10 kg");
  // Two levels down, so that "..\..\x" would still land inside the temporary folder, where the
  // walk at the end would find it.
  const std::filesystem::path inside = work.Path() / "deep" / "er";
  std::filesystem::create_directories(inside);
  IniWriteString("Folders", "AppData", inside.string());
  // The names cover both kinds of separator, a drive colon and the two dot names. Each is tried
  // for saving and for loading, and the refused load must keep the five rows.
  for (const char* group : {"..\\..\\x", "../x", "..", ".", "C:x", "a/b"}) {
    LogCapture log;
    Helper().Exec_RememberRows(resources, group, 1);
    EXPECT_NE(log.Text().find("Remember group name refused"), std::string::npos) << group;
    Helper().Exec_RememberRows(resources, group, 0);
    EXPECT_EQ(Rows().size(), 5u) << group;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(work.Path()))
    EXPECT_TRUE(entry.is_directory()) << entry.path();
}

// Three rows whose items "Make[n]" hold makes; the form is the master "Vehicle" page 12.
class RowValueTableTest : public kFormHelperTest {
protected:
  RowValueTableTest()
  {
    page.drawing->SetId(12);
    page.drawing->SetProperty(1003, "Vehicle");
    for (std::int32_t top : {700, 600, 500})
      AddRow(page, top);
    // Row i gets the item name "Make[i]", the text for the table's modifier in 68 and its region's
    // identity in 60.
    for (int i = 0; i < 3; ++i) {
      kShape* field = nullptr;
      page.Entry().Qry_Shapes().Qry_FindById(Rows()[i]->Qry_EntryIds().front(), field);
      field->SetProperty(17, "Make[" + std::to_string(i) + "]");
      field->SetProperty(68, "M" + std::to_string(i));
      Rows()[i]->Qry_RegionShape(*page.drawing)->SetProperty(60, "GUID" + std::to_string(i));
      fields.push_back(field);
    }
    fields[0]->SetProperty(kFakeValueProperty, "Ford");
    // Blanks alone count as empty, so row 1 is the one that lists of filled rows leave out.
    fields[1]->SetProperty(kFakeValueProperty, "  ");
    fields[2]->SetProperty(kFakeValueProperty, "Audi");
    page.drawing->SetPropertyInt(1017, 3);
  }
  // Builds the expected start of a code: both identifiers padded to six digits, so drawing 12
  // gives "000012". The buffer holds these twelve digits and the terminator.
  static std::string Code(const kShape& drawing, const kShape& item)
  {
    char code[16];
    std::snprintf(code, sizeof code, "%06u%06u", static_cast<unsigned>(drawing.Qry_Id()),
                  static_cast<unsigned>(item.Qry_Id()));
    return code;
  }

  std::vector<kShape*> fields;
};

TEST_F(RowValueTableTest, ABracketReferenceListsTheFilledRowsWithTheirRowIdentities)
{
  const std::unique_ptr<kEditTable> table = Helper().Qry_RowValueTable("Make[]");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetName(), "Vehicle_Make");
  ASSERT_EQ(table->GetCount(), 2);
  EXPECT_EQ(table->GetCode(0).substr(0, 6), "000012");
  EXPECT_EQ(table->GetCode(0), Code(*page.drawing, *fields[0]) + "_GUID0");
  EXPECT_EQ(table->GetText(0), "Ford");
  EXPECT_EQ(table->GetModifier(0), "M0");
  // Row 1 is blank, so the table's second entry comes from row 2 and carries that row's identity.
  EXPECT_EQ(table->GetCode(1), Code(*page.drawing, *fields[2]) + "_GUID2");
  EXPECT_EQ(table->GetText(1), "Audi");
}

// "Model" has no index and so names the same item for each row: three entries with equal text that
// differ only in the row identity at the end of the code.
TEST_F(RowValueTableTest, APlainReferenceListsTheSameItemOncePerRowInAnUnnamedTable)
{
  fields[1]->SetProperty(17, "Model");
  fields[1]->SetProperty(kFakeValueProperty, "T");
  const std::unique_ptr<kEditTable> table = Helper().Qry_RowValueTable("Model");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetName(), "");
  ASSERT_EQ(table->GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table->GetText(i), "T");
    EXPECT_EQ(table->GetCode(i), Code(*page.drawing, *fields[1]) + "_GUID" + std::to_string(i));
  }
}

TEST_F(RowValueTableTest, ANameWithTwoBracketPairsTakesTheRowIndexInItsLastPair)
{
  // Rows number the last bracket pair of their items' names; a unique combo outside the rows asks
  // for them with that pair made "*".
  for (int i = 0; i < 3; ++i)
    fields[i]->SetProperty(17, "Unit[1]Make[" + std::to_string(i) + "]");
  const std::unique_ptr<kEditTable> table = Helper().Qry_RowValueTable("Unit[1]Make[*]");
  ASSERT_NE(table, nullptr);
  // Only the last bracket pair is dropped from the table name; "[1]" is part of the item's name
  // and stays.
  EXPECT_EQ(table->GetName(), "Vehicle_Unit[1]Make");
  ASSERT_EQ(table->GetCount(), 2);
  EXPECT_EQ(table->GetText(0), "Ford");
  EXPECT_EQ(table->GetCode(1), Code(*page.drawing, *fields[2]) + "_GUID2");
  EXPECT_EQ(table->GetText(1), "Audi");
}

TEST_F(RowValueTableTest, AColonReferenceIsTheRowItemTableAndNoRowsGiveNone)
{
  FormRowServices services = GetFormRowServices();
  const FormRowServices saved = services;
  services.acceptsFilter = [](kShape& item, const std::string& filter) {
    return filter == "list:x" && item.Qry_Property(17) == "Make[2]";
  };
  services.displayText = [](kShape& item) { return item.Qry_Property(kFakeValueProperty); };
  SetFormRowServices(services);
  const std::unique_ptr<kEditTable> table = Helper().Qry_RowValueTable("list:x");
  // Put back before the checks, because a failing ASSERT leaves the test at once and would keep
  // the replacement in place for later tests.
  SetFormRowServices(saved);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetCount(), 1);
  EXPECT_EQ(table->GetText(0), "Audi");

  // The row count in 1017 decides: at 0 there is no table, although the three rows are still on
  // the page.
  page.drawing->SetPropertyInt(1017, 0);
  EXPECT_EQ(Helper().Qry_RowValueTable("Make[]"), nullptr);
}
}  // namespace
}  // namespace form_row_values_xml_test
