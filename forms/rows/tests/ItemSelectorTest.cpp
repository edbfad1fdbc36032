// The item selector engine of a form page's index, on a page of real form items with the forms'
// services installed: the steps, the filters, their messages and the selection entries.

#include "core/commands/FormEntryCommands.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormIndex.h"
#include "drawing/rows/kFormRowHelper.h"
#include "forms/rows/fiFormRow.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/FormPageFixture.h"
#include "forms/tests/RowOperationsFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Queries the form index of a drawing with selector documents and checks which shapes come back,
// in what order and with which message. The ItemSelector fixture fills a page and records the ids
// by name; Selected wraps a filter fragment in a document, runs the query and turns the shapes
// back into names. A table drives the filters, and separate tests cover the message text, the
// index's name map and the entries that Select appends. RowInsert queries a casebook page before
// and after a row command, where the index must follow the new shapes.
constexpr WORD kPropMasterName = 34481;

// The constructor's order of Add calls is part of the test data: filters that answer in layer
// order are compared with it, so an item added in between also changes the expected lists of the
// table.
class ItemSelector : public FormPageFixture {
protected:
  // The swap with an empty set hands back the services that were in place, and m_rows keeps them
  // for the destructor.
  ItemSelector() : m_rows(SetFormRowServices({}))
  {
    // Runs after the initializer has saved the earlier services, so that m_rows holds the state
    // from before this fixture and not the one installed here.
    InstallFormServices();
    Add("Plate");
    Add("Vehicle[0]:Plate", "1.0");
    Add("Vehicle[12]:Plate", "1.12");
    Add("Vehicle:Plate");
    Add("Vehicle[1]:Plate", "1.1").SetProperty(formItem::kPropFormula, "=sum(A,B)");
    formItem& make = Add("Vehicle[1]:Make", "1.1");
    // The alias filter goes by this property and not by the item's name: Total gets the same value
    // below and is selected together with this item by the alias Make.
    make.SetProperty(kPropMasterName, "Make");
    // The trailing space is deliberate test data. The property filter compares the exact value, so
    // a search for the formula without the space finds Vehicle[1]:Plate and Total but must pass
    // over this item.
    make.SetProperty(formItem::kPropFormula, "=sum(A,B) ");
    auto row = std::make_unique<fiFormRow>(cfRect(SRect(0, 100, 200, 0)));
    row->SetProperty(formItem::kPropName, "Vehicle[1]");
    row->SetProperty(formItem::kPropRowKey, "1.1");
    layer->Exec_AddShape(std::move(row), false);
    formItem& total = Add("Total");
    total.SetProperty(kPropMasterName, "Make");
    total.SetProperty(formItem::kPropFormula, "=sum(A,B)");
    // An item of a dynamic row, whose row index is 1.
    formItem& dynamic = Add("Dynamic");
    // The mark is or-ed in so that the other bits of the edit state stay as they are.
    dynamic.SetEditState(dynamic.Qry_EditState() | kFormRowHelper::kDynamicRowMark);
    // With this index a name asked for from the item is moved to row 1: Vehicle[0]:Plate is
    // answered with Vehicle[1]:Plate.
    dynamic.SetProperty(formItem::kPropInstanceIndex, "1");
    // The names added above are distinct, so the map gets one entry per shape. With a repeated
    // name the assignment would keep the id of the later shape.
    for (const auto& member : layer->Qry_Shapes().Qry_Members())
      ids[member->Qry_Property(formItem::kPropName)] = member->Qry_Id();
  }
  // Puts back the services saved by the constructor, so that a test of another fixture in the same
  // process does not inherit these.
  ~ItemSelector() override { SetFormRowServices(m_rows); }

  // Without a row key the property is not written at all, which is how the items outside rows are
  // made.
  formItem& Add(const std::string& name, const std::string& rowKey = {})
  {
    formItem& item = AddItem(name);
    if (!rowKey.empty())
      item.SetProperty(formItem::kPropRowKey, rowKey);
    return item;
  }
  // The lookup throws for a name that the constructor did not add, so a mistyped name in a test
  // cannot pass for having no current item.
  kShape* ItemNamed(const std::string& name) { return drawing.Qry_FormItemById(ids.at(name)); }
  // The names the engine selects for the filter (the children of "itemfilter").
  std::vector<std::string> Selected(const std::string& filter, kShape* current, std::string& error)
  {
    XmlCursor selector;
    // The filter is pasted in as markup, so it must be well formed by itself. On a parse failure
    // the filter text is printed.
    EXPECT_TRUE(selector.Parse("<selector><itemfilter>" + filter + "</itemfilter></selector>")) << filter;
    std::vector<kShape*> items;
    // The caller's error string goes straight to the engine, which lets a test see both a new
    // message and one that was left untouched.
    const int count = drawing.Qry_FormIndex()->Qry_Items(selector, current, items, error);
    // The number of hits is reported twice, as the return value and as the length of the list.
    // Checking it here makes each call of Selected cover their agreement.
    EXPECT_EQ(count, static_cast<int>(items.size()));
    std::vector<std::string> names;
    for (const kShape* item : items)
      names.push_back(item->Qry_Property(formItem::kPropName));
    return names;
  }

  // Filled once at the end of the constructor; shapes that a test adds afterwards are not in it.
  std::map<std::string, DWORD> ids;

private:
  FormRowServices m_rows;
};

using Names = std::vector<std::string>;

// The first child that selects fills the list and the children after it narrow it: Vehicle[]:Plate
// matches three names, and a following namesearch for 12 keeps Vehicle[12]:Plate. The messages
// tell the two stages apart, since a list emptied by a later child is reported with the words "to
// filter".
TEST_F(ItemSelector, StepsAndFiltersSelectAsTheFilterSays)
{
  // An empty current means that there is no current item, and an empty error means that the engine
  // must write no message at all.
  struct Case {
    const char* label;
    std::string filter;
    const char* current;
    Names expected;
    std::string error;
  };
  // The id is read from the page because the cases must not depend on how ids are given out.
  const std::string plateId = std::to_string(ids.at("Plate"));
  // The expected lists also fix the order. A namesearch answers by name, where Vehicle:Plate comes
  // before Vehicle[0]:Plate because a colon sorts before a bracket, while alias, property and type
  // answer in layer order. Empty brackets in a namematch stand for at least one digit, so
  // Vehicle[]:Plate leaves out Vehicle:Plate, which has no brackets.
  const Case cases[] = {
      {"name then type keeps an item of the kind",
       "<name>Vehicle[1]</name><type>formrow</type>",
       "",
       {"Vehicle[1]"},
       ""},
      {"name then type drops an item of another kind",
       "<name>Plate</name><type>FormRow</type>",
       "",
       {},
       "type selector to filter (FormRow) found no matches"},
      {"namematch [] stands for any index",
       "<namematch>Vehicle[]:Plate</namematch>",
       "",
       {"Vehicle[0]:Plate", "Vehicle[12]:Plate", "Vehicle[1]:Plate"},
       ""},
      {"namematch shows the pattern as compiled",
       "<namematch>Truck[]:Plate</namematch>",
       "",
       {},
       R"(name match selector (Truck\[(\d)+\]:Plate) found no matches)"},
      {"namesearch finds every name containing it, by name",
       "<namesearch>Plate</namesearch>",
       "",
       {"Plate", "Vehicle:Plate", "Vehicle[0]:Plate", "Vehicle[12]:Plate", "Vehicle[1]:Plate"},
       ""},
      {"namematch first, then namesearch filters",
       "<namematch>Vehicle[]:Plate</namematch><namesearch>12</namesearch>",
       "",
       {"Vehicle[12]:Plate"},
       ""},
      {"name from a row item names its sibling", "<name>Plate</name>", "Vehicle[1]:Make", {"Vehicle[1]:Plate"}, ""},
      {"name without a current item as given", "<name>Plate</name>", "", {"Plate"}, ""},
      {"name with a leading colon from a row item", "<name>:Plate</name>", "Vehicle[1]:Make", {"Vehicle[1]:Plate"}, ""},
      {"qualified name from a row item as given",
       "<name>Vehicle[0]:Plate</name>",
       "Vehicle[1]:Make",
       {"Vehicle[0]:Plate"},
       ""},
      {"name from an item of a dynamic row takes its row index",
       "<name>Vehicle[0]:Plate</name>",
       "Dynamic",
       {"Vehicle[1]:Plate"},
       ""},
      {"name outside rows from an item outside rows", "<name>Plate</name>", "Total", {"Plate"}, ""},
      {"name not found", "<name>Wheel</name>", "", {}, "name selector (Wheel) found no matches"},
      {"property by tag and exact value",
       "<property><_1103>=sum(A,B)</_1103></property>",
       "",
       {"Vehicle[1]:Plate", "Total"},
       ""},
      {"property shows the property's name",
       "<property><_1103>=x</_1103></property>",
       "",
       {},
       "property selector (Formula == =x) found no matches"},
      {"property of an unnamed number shows no name",
       "<property><_40000>v</_40000></property>",
       "",
       {},
       "property selector ( == v) found no matches"},
      {"property without a child selects nothing", "<property/><type>formitem</type>", "", {}, ""},
      {"type in any case selects the rows", "<type>fORMrOW</type>", "", {"Vehicle[1]"}, ""},
      {"type formitem selects every item",
       "<type>FormItem</type>",
       "",
       {"Plate", "Vehicle[0]:Plate", "Vehicle[12]:Plate", "Vehicle:Plate", "Vehicle[1]:Plate", "Vehicle[1]:Make",
        "Vehicle[1]", "Total", "Dynamic"},
       ""},
      {"type of an unknown word", "<type>gadget</type>", "", {}, "type selector (gadget) found no matches"},
      {"id 0", "<id>0</id>", "", {}, "ID selector (0) found no matches"},
      {"id not a number", "<id>abc</id>", "", {}, "ID selector (abc) found no matches"},
      {"id of an item", "<id>" + plateId + "</id>", "", {"Plate"}, ""},
      {"type before id: the id is not used", "<type>formrow</type><id>" + plateId + "</id>", "", {"Vehicle[1]"}, ""},
      {"alias in layer order", "<alias>Make</alias>", "", {"Vehicle[1]:Make", "Total"}, ""},
      {"namesearch filtered by alias",
       "<namesearch>Vehicle</namesearch><alias>Make</alias>",
       "",
       {"Vehicle[1]:Make"},
       ""},
      {"alias filter leaves nothing",
       "<namesearch>Plate</namesearch><alias>Make</alias>",
       "",
       {},
       "alias selector to filter (Make) found no matches"},
      {"property filter", "<alias>Make</alias><property><_1103>=sum(A,B)</_1103></property>", "", {"Total"}, ""},
      {"property filter leaves nothing",
       "<alias>Make</alias><property><_1103>=y</_1103></property>",
       "",
       {},
       "property selector to filter (Formula == =y) found no matches"},
      {"namematch filter leaves nothing",
       "<name>Plate</name><namematch>Vehicle[]:Plate</namematch>",
       "",
       {},
       R"(name match selector to filter (Vehicle\[(\d)+\]:Plate) found no matches)"},
      {"namesearch filter leaves nothing",
       "<namematch>Vehicle[]:Plate</namematch><namesearch>Wheel</namesearch>",
       "",
       {},
       "name search selector to filter (Wheel) found no matches"},
      {"invalid pattern selects nothing",
       "<namematch>Vehicle[(</namematch>",
       "",
       {},
       "name match selector (Vehicle[() found no matches"},
      {"stacked repetitions are refused, not backtracked for ever",
       "<namematch>Vehicl******************************e[]:Plate</namematch>",
       "",
       {},
       R"(name match selector (Vehicl******************************e\[(\d)+\]:Plate) found no matches)"},
      {"invalid pattern as a filter removes what it cannot name",
       "<namematch>Vehicle[]:Plate</namematch><namesearch>(</namesearch>",
       "",
       {},
       "name search selector to filter (() found no matches"},
      {"nothing given", "", "", {}, ""},
  };
  for (const Case& test : cases) {
    // A new string for each case: a selection that succeeds does not clear the text, so a shared
    // string would carry the message of one case into the next.
    std::string error;
    // The current item changes how a bare name is read: from Vehicle[1]:Make the name Plate means
    // Vehicle[1]:Plate, and without a current item it means Plate itself.
    kShape* current = *test.current != '\0' ? ItemNamed(test.current) : nullptr;
    EXPECT_EQ(Selected(test.filter, current, error), test.expected) << test.label;
    EXPECT_EQ(error, test.error) << test.label;
  }
}

TEST_F(ItemSelector, TheLastMessageWinsAndASelectionLeavesTheTextAlone)
{
  std::string error = "earlier";
  Selected("<name>Plate</name>", nullptr, error);
  EXPECT_EQ(error, "earlier");
  // Two failing queries in a row show that the second message replaces the first and is not
  // appended to it.
  Selected("<name>Wheel</name>", nullptr, error);
  Selected("<type>gadget</type>", nullptr, error);
  EXPECT_EQ(error, "type selector (gadget) found no matches");
}

TEST_F(ItemSelector, RebuildMapsNamesToIdsTheLaterShapeWinning)
{
  // A second shape of the same name, later in the layer than the one from the constructor, which
  // decides whose id the map must hold.
  formItem& again = AddItem("Plate");
  AddItem("");
  kFormIndex& index = *drawing.Qry_FormIndex();
  // A key that belongs to no shape is planted to show that the rebuild starts from an empty map
  // and does not merge into the old one.
  index.Qry_Keys()["Stale"] = 99;
  index.Exec_Rebuild();
  EXPECT_EQ(index.Qry_Keys().count("Stale"), 0u);
  EXPECT_EQ(index.Qry_Keys().at("Plate"), again.Qry_Id());
  EXPECT_EQ(index.Qry_Keys().count(""), 0u) << "unnamed shapes are not indexed";
  // The two shapes added here bring no new key, as one shares the key Plate and the other has no
  // name. Eleven shapes therefore still give the nine keys of the constructor.
  EXPECT_EQ(index.Qry_Keys().size(), ids.size());
}

TEST_F(ItemSelector, AnEmptyMapIsRebuiltWhenASelectionStarts)
{
  // The empty map is the condition under test: the test calls no rebuild itself, and the query
  // must still find an item added after the clearing.
  drawing.Qry_FormIndex()->Qry_Keys().clear();
  AddItem("Late");
  std::string error;
  EXPECT_EQ(Selected("<name>Late</name>", nullptr, error), Names{"Late"});
}

TEST_F(ItemSelector, SelectAppendsOneEntryPerItemWithTheContext)
{
  const auto context = std::make_shared<kParentResources>();
  CasebookSelection selection;
  // An entry with no item stands in the list beforehand, which tells appending apart from
  // replacing.
  selection.push_back(std::make_shared<CasebookItemData>(CasebookItemData{nullptr, &drawing}));
  XmlCursor selector;
  ASSERT_TRUE(selector.Parse("<s><itemfilter><alias>Make</alias></itemfilter></s>"));
  std::string error;
  // The return value counts the entries added by this call, two, and not the length of the list,
  // which is three afterwards.
  EXPECT_EQ(drawing.Qry_FormIndex()->Select(selector, nullptr, selection, error, context), 2);
  ASSERT_EQ(selection.size(), 3u) << "appended after what was there";
  EXPECT_EQ(selection[1]->item, ItemNamed("Vehicle[1]:Make"));
  EXPECT_EQ(selection[2]->item, ItemNamed("Total"));
  EXPECT_EQ(selection[2]->context, context);
}

TEST_F(ItemSelector, SelectHonoursTheCurrentItemOnlyOnItsOwnPage)
{
  kDrawing other("Other", drawing.Qry_Scale());
  // Same name and same row key as an item of the tested page, so that the page it lies on is the
  // one thing that can make the engine treat it differently.
  auto stranger = std::make_unique<formItem>(cfRect(SRect(0, 100, 200, 0)), "Vehicle[1]:Make");
  stranger->SetProperty(formItem::kPropRowKey, "1.1");
  // Taken before the pointer is moved into the layer; the move passes on the ownership and the
  // shape stays where it is.
  kShape& foreign = *stranger;
  other.Exec_AddLayer("Form Entry")->Exec_AddShape(std::move(stranger), false);
  XmlCursor selector;
  ASSERT_TRUE(selector.Parse("<s><itemfilter><name>Plate</name></itemfilter></s>"));
  const auto context = std::make_shared<kParentResources>();
  CasebookSelection selection;
  std::string error;
  drawing.Qry_FormIndex()->Select(selector, &foreign, selection, error, context);
  drawing.Qry_FormIndex()->Select(selector, ItemNamed("Vehicle[1]:Make"), selection, error, context);
  ASSERT_EQ(selection.size(), 2u);
  // With the foreign item the bare name is read as if no current item were given, hence the Plate
  // outside rows.
  EXPECT_EQ(selection[0]->item, ItemNamed("Plate")) << "an item of another page is no current item";
  EXPECT_EQ(selection[1]->item, ItemNamed("Vehicle[1]:Plate"));
}

// A row command on the casebook's page, as the form entry window runs it.
class RowInsert : public row_operations_fixture::RowOperations {
protected:
  RowInsert()
  {
    // The context keeps the addresses of members declared further down. They are complete here
    // because the body runs after all members are constructed.
    context.SetWindow(&window, &dc);
    context.SetDocument(&casebook, &workbook, page);
  }
  int Count(const std::string& filter)
  {
    XmlCursor selector;
    EXPECT_TRUE(selector.Parse("<s><itemfilter>" + filter + "</itemfilter></s>"));
    std::vector<kShape*> items;
    std::string error;
    return page->Qry_FormIndex()->Qry_Items(selector, nullptr, items, error);
  }

  // Declared before the window, which is constructed with a reference to it.
  CallLog log;
  LoggingWindow window{log};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, kDgmScale(), false};
  // Declared last and so destroyed first, before the window and the device context it was given.
  kDrawWndContext context;
};

TEST_F(RowInsert, ASelectionAfterARowInsertFindsTheNewInstancesItems)
{
  const int before = Count("<namesearch>Name</namesearch>");
  ASSERT_GT(before, 0);
  // The search text is a pattern, so the brackets are escaped; unescaped they would be a character
  // class that matches any 3. The group starts with instances 0 to 2, so index 3 must be missing
  // before the command.
  EXPECT_EQ(Count("<namesearch>\\[3\\]</namesearch>"), 0);
  kShape* name = nullptr;
  for (const auto& member : page->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
    if (member->Qry_Property(formItem::kPropRowKey) == "4.1" &&
        member->Qry_SavedProperty(formItem::kPropName) == "Name")
      name = member.get();
  ASSERT_NE(name, nullptr);
  // The shape is addressed by a path, first the id of its layer and then its own id.
  kCmdRecalcFormRows command(page, {page->Qry_Layer("Form Entry")->Qry_Id(), name->Qry_Id()}, Commands::kRowAppend);
  // The counts below mean something only if the command was carried out, so a failure ends the
  // test here.
  ASSERT_EQ(command.Exec_Do(context), 1);
  EXPECT_EQ(Count("<namesearch>Name</namesearch>"), before + 1);
  EXPECT_GT(Count("<namesearch>\\[3\\]</namesearch>"), 0) << "the new instance's items by their names";
}
}  // namespace
