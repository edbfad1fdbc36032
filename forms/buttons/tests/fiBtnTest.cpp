// The command button's record, sheet, snapshot, entry control and target row, reference
// qualification, row tag check, formula re-check and casebook XML value.
#include "forms/buttons/fiBtn.h"

#include "core/commands/WindowMessages.h"
#include "core/tables/PropertyTables.h"
#include "drawing/rows/FormXsd.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feBtn.h"
#include "forms/rows/fiFormRow.h"
#include "forms/tests/ArchiveBytes.h"
#include "forms/tests/FakeEntryWindow.h"
#include "forms/tests/FormPageFixture.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fibtn_test {

// The actual position does not matter to these tests; every button on a page shares it.
const cfRect kBox(SRect(0, 100, 200, 0));

class ButtonPage : public FormPageFixture {
protected:
  // An empty key puts the button outside the rows, and an empty tag means that it names no other
  // row to work on.
  fiBtn& Button(int action, const std::string& key = {}, const std::string& tag = {})
  {
    fiBtn& button = AddKind<fiBtn>(kBox, "Go");
    button.SetPropertyInt(fiBtn::kPropAction, action);
    button.SetProperty(formItem::kPropRowKey, key);
    button.SetProperty(fiBtn::kPropRowTag, tag);
    return button;
  }
  // The count is the number of instances the row has now. An empty maximum leaves the limit unset.
  fiFormRow& Row(const std::string& key, const std::string& name, int type, int count, const std::string& maximum = {})
  {
    fiFormRow& row = AddKind<fiFormRow>(cfRect(SRect(0, 1000, 1000, 0)));
    row.SetProperty(formItem::kPropRowKey, key);
    row.SetProperty(formItem::kPropName, name);
    row.SetPropertyInt(formItem::kPropRowType, type);
    row.SetPropertyInt(formItem::kPropRowCount, count);
    row.SetProperty(fiBtn::kPropRowOccursMax, maximum);
    return row;
  }
  // The row id of the button's entry control; -1 when it gets none.
  int TargetOf(fiBtn& button)
  {
    // A button may get no control at all. The cast of a null pointer gives null too, so that case
    // ends as -1, while 0 is a control that belongs to no row.
    const std::unique_ptr<IFormEntryControl> control = button.Qry_CreateEntryItem(*layer);
    const auto* entry = dynamic_cast<const feBtn*>(control.get());
    return entry != nullptr ? entry->Qry_RowId() : -1;
  }
};

TEST(fiBtn, RecordIsSchemaOneThenTheFormItemAndReadsBack)
{
  fiBtn button(kBox, "Stamp");
  button.SetPropertyInt(fiBtn::kPropAction, fiBtn::kDateTimeDialog);
  button.SetProperty(fiBtn::kPropDestTime, "Arrive (-2:30)");
  button.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  const ArchiveBytes bytes = Archived([&](CArchive& ar) { button.Serialize(ar); });
  ASSERT_FALSE(bytes.empty());
  // The record opens with the button's own schema number, a single byte.
  EXPECT_EQ(bytes.front(), 1);
  // The qualified call bypasses the button's override and writes just the base part, so the record
  // must be the schema byte followed by exactly these bytes.
  const ArchiveBytes itemPart = Archived([&](CArchive& ar) { button.formItem::Serialize(ar); });
  EXPECT_EQ(ArchiveBytes(bytes.begin() + 1, bytes.end()), itemPart);
  fiBtn loaded;
  LoadArchived(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.Qry_Action(), fiBtn::kDateTimeDialog);
  EXPECT_EQ(loaded.Qry_Property(fiBtn::kPropDestTime), "Arrive (-2:30)");
  EXPECT_NE(loaded.Qry_Flag(formItem::kFlagSet, formItem::kReadOnly), 0u);
  // The clone comes from the loaded button, so the flag has to survive both the archive and the
  // copy.
  const std::unique_ptr<kShape> copy = loaded.Clone();
  EXPECT_NE(dynamic_cast<fiBtn*>(copy.get()), nullptr);
  EXPECT_NE(copy->Qry_Flag(formItem::kFlagSet, formItem::kReadOnly), 0u) << "copies stay read-only";
}

TEST(fiBtn, SheetMenuTypeAndNoXmlValue)
{
  fiBtn button(kBox, "Go");
  EXPECT_EQ(button.Qry_TypeNameId(), 5106u);
  EXPECT_EQ(button.Qry_ContextMenuId(), 2592u);
  EXPECT_EQ(button.Qry_PropertyPages(), (std::vector<UINT>{18, 1303, 1104}));
  EXPECT_FALSE(button.Qry_XmlOutputEnabled());
}

TEST(fiBtn, SnapshotKeepsTheDestinationsAndReferences)
{
  fiBtn button(kBox, "Go");
  // The date-time, GPS and other reference properties that the snapshot has to save. Each gets a
  // text of its own, such as p1307, so a mixed-up pair would show.
  const WORD copied[] = {1307, 1308, 1309, 1310, 1311, 1312, 1313, 1324,
                         1315, 1316, 1317, 1318, 1323, 1325, 1326, 1327};
  for (const WORD number : copied)
    button.SetProperty(number, "p" + std::to_string(number));
  button.SetProperty(fiBtn::kPropRowTag, "Rows");
  button.SetProperty(fiBtn::kPropInsertAt, "end");
  button.Exec_SnapshotProperty();
  for (const WORD number : copied)
    EXPECT_EQ(button.Qry_SavedProperty(number), "p" + std::to_string(number)) << number;
  // The name was not set in the loop, so its copy shows that the button's snapshot also runs that
  // of the form item.
  EXPECT_EQ(button.Qry_SavedProperty(formItem::kPropName), "Go") << "the form item's own master copies";
  // The row tag and the insert position had values before the snapshot, so an empty copy means
  // they are left out on purpose and were not merely unset.
  EXPECT_EQ(button.Qry_SavedProperty(fiBtn::kPropRowTag), "");
  EXPECT_EQ(button.Qry_SavedProperty(fiBtn::kPropInsertAt), "");
}

TEST(fiBtn, PropertyGridShowsTheActionsProperties)
{
  const struct {
    const char* name;
    int action;
    // The properties that the action adds. They stand between two groups that are the same for
    // every case, and an action may add none.
    std::vector<WORD> own;
    std::vector<std::string> flags;
  } cases[] = {
      {"GPS targets", 2, {1318, 1315, 1316, 1317}, {"HideInFrmEditor", "ReadOnly", "IgnoreItem"}},
      {"date and time dialog", 11, {1307, 1308, 1309, 1310, 1311, 1312, 1313, 1324, 1314}, {"ReadOnly", "IgnoreItem"}},
      {"remember list", 8, {1113}, {"ReadOnly", "IgnoreItem"}},
      {"insert text", 13, {1326, 1327, 1328}, {"ReadOnly", "IgnoreItem"}},
      {"clone row", 17, {1329}, {"ReadOnly", "IgnoreItem"}},
      {"remember entries", 4, {}, {"ReadOnly", "IgnoreItem"}},
  };
  for (const auto& c : cases) {
    fiBtn button(kBox, "Go");
    button.SetPropertyInt(fiBtn::kPropAction, c.action);
    std::vector<WORD> properties;
    std::vector<ShapeFlagRow> flags;
    // Both lists are filled through the reference parameters, which are declared anew for each
    // case so that nothing carries over.
    button.Qry_AttribIds("Form Entry", properties, flags);
    std::vector<WORD> expected{1121, 17, 18, 21, 508, 1301};
    expected.insert(expected.end(), c.own.begin(), c.own.end());
    expected.insert(expected.end(), {1302, 1303, 1104, 1103});
    // The vectors are compared element by element, so the order of the properties counts as well
    // as their presence.
    EXPECT_EQ(properties, expected) << c.name;
    std::vector<std::string> names;
    for (const ShapeFlagRow& row : flags)
      names.emplace_back(row.name);
    // The flags are checked in order too; only the GPS targets action offers HideInFrmEditor in
    // these cases.
    EXPECT_EQ(names, c.flags) << c.name;
  }
}

TEST_F(ButtonPage, EntryControlTargetsTheRowTheActionWorksOn)
{
  constexpr int kNone = 0;
  constexpr int kNoButton = -1;
  // People (1, plain) holds Person (1.1 and 1.2, repeating, two instances, at most 2) and Extra (1.3,
  // type 20); Single (2, repeating, one instance); Notes (3, type 20) holds Detail (3.1, type 20);
  // Open (4, repeating, one instance of at most 5).
  const fiFormRow& people = Row("1", "People", 0, 1);
  // 1.1 and 1.2 are two instances of one row. With a maximum of 2 the row is full, which the add
  // and clone cases rely on.
  const fiFormRow& person = Row("1.1", "Person", fiFormRow::kRepeatingRow, 2, "2");
  Row("1.2", "Person", fiFormRow::kRepeatingRow, 2, "2");
  const fiFormRow& single = Row("2", "Single", fiFormRow::kRepeatingRow, 1);
  Row("3", "Notes", 20, 1);
  Row("3.1", "Detail", 20, 1);
  Row("1.3", "Extra", 20, 1);
  // One instance of at most 5 leaves room for another, so an add command may work on this row
  // itself.
  const fiFormRow& open = Row("4", "Open", fiFormRow::kRepeatingRow, 1, "5");
  const struct {
    const char* name;
    int action;
    std::string key;
    std::string tag;
    // Either the id of a row, kNone for a control without a row, or kNoButton when the control is
    // not made at all.
    int target;
  } cases[] = {
      {"outside rows", 15, "", "", kNone},
      {"row missing from the layer", 14, "9", "", kNone},
      {"menu in a repeating row", 6, "2", "", static_cast<int>(single.Qry_Id())},
      {"menu in a plain row", 6, "1", "", kNone},
      {"row command in a plain row", 14, "1", "", static_cast<int>(people.Qry_Id())},
      {"row command, parent of another type", 14, "3.1", "", kNoButton},
      {"row command in a repeating row", 14, "1.1", "", static_cast<int>(person.Qry_Id())},
      {"row command takes the parent row", 14, "1.3", "", static_cast<int>(people.Qry_Id())},
      {"add with room", 15, "4", "", static_cast<int>(open.Qry_Id())},
      {"add with another tag takes the tagged row", 15, "1.1", "People", static_cast<int>(people.Qry_Id())},
      {"add at the maximum takes the tagged row", 15, "1.1", "Person", static_cast<int>(person.Qry_Id())},
      {"add at the maximum without a tag", 17, "1.1", "", kNoButton},
      {"add naming no row", 17, "4", "Nobody", kNoButton},
      {"delete the tagged row of one instance", 16, "2", "Single", kNoButton},
      {"delete the own row of two instances", 16, "1.1", "", static_cast<int>(person.Qry_Id())},
      {"delete the own row of one instance", 16, "2", "", kNoButton},
      {"export is no target action", 18, "2", "Single", kNone},
  };
  // The buttons of all cases pile up on the page, but the target depends on the rows, which no
  // longer change. For example, key 1.3 has type 20, so action 14 moves up to its parent 1,
  // whereas 3.1 has a type 20 parent and gets no button.
  for (const auto& c : cases)
    EXPECT_EQ(TargetOf(Button(c.action, c.key, c.tag)), c.target) << c.name;
}

TEST_F(ButtonPage, HiddenButtonsGetNoControlAndOthersCarryTheirData)
{
  fiBtn& hidden = Button(fiBtn::kGpsTargets);
  // Hiding suppresses the control itself and does not merely make it invisible, so the caller must
  // be ready for a null result.
  hidden.SetFlag(1, formItem::kHideInFrmEditor, true);
  EXPECT_EQ(hidden.Qry_CreateEntryItem(*layer), nullptr);
  fiBtn& shown = Button(fiBtn::kSetTime);
  shown.SetProperty(formItem::kPropLabel, "Now");
  shown.SetProperty(fiBtn::kPropImage, "clock");
  shown.SetProperty(fiBtn::kPropToolTip, "Sets the time");
  // The control is owned here; the cast below only looks at it and is valid as long as this
  // pointer lives.
  const std::unique_ptr<IFormEntryControl> control = shown.Qry_CreateEntryItem(*layer);
  const auto* entry = dynamic_cast<const feBtn*>(control.get());
  ASSERT_NE(entry, nullptr);
  // The name comes from the item, while the caption comes from the label property; the two may
  // differ.
  EXPECT_EQ(entry->GetName(), "Go");
  EXPECT_EQ(entry->Qry_Action(), fiBtn::kSetTime);
  EXPECT_EQ(entry->Qry_Caption(), "Now");
  EXPECT_EQ(entry->Qry_Image(), "clock");
  EXPECT_EQ(entry->Qry_ToolTip(), "Sets the time");
}

TEST(fiBtn, RowInstancesQualifyTheActionsReferences)
{
  // Every reference is set for every case, so the test also notices when an action qualifies
  // properties that belong to another one.
  const std::vector<WORD> all = {1307, 1308, 1309, 1310, 1311, 1312, 1313, 1324,
                                 1315, 1316, 1317, 1318, 1323, 1326, 1327};
  const struct {
    const char* name;
    int action;
    // The references that must change for this action; all others in the list have to keep their
    // text.
    std::vector<WORD> qualified;
  } cases[] = {
      {"calendar", 1, {1307, 1308, 1309, 1310, 1311, 1312, 1313, 1324}},
      {"current time", 10, {1307, 1308, 1309, 1310, 1311, 1312, 1313, 1324}},
      {"GPS", 2, {1315, 1316, 1317, 1318}},
      {"command line", 7, {1323}},
      {"insert text", 13, {1326, 1327}},
      {"insert forms", 3, {}},
  };
  kCfWrap row{cfRect(SRect(0, 100, 100, 0))};
  // The row already carries its instance in the name, and the same suffix is passed to the
  // qualification.
  row.SetProperty(formItem::kPropName, "Person[1]");
  for (const auto& c : cases) {
    fiBtn button(kBox, "Go");
    button.SetPropertyInt(fiBtn::kPropAction, c.action);
    for (const WORD number : all)
      button.SetProperty(number, "Field");
    // The snapshot is taken while the references still read Field, so the master copies hold the
    // unqualified text.
    button.Exec_SnapshotProperty();
    button.Exec_QualifyForRow(row, "[1]");
    for (const WORD number : all) {
      const bool expected = std::find(c.qualified.begin(), c.qualified.end(), number) != c.qualified.end();
      // Only the fact of a change is checked, not the new text: the two sides must agree, so a
      // missing change fails as well as an extra one.
      EXPECT_EQ(button.Qry_Property(number) != "Field", expected) << c.name << " " << number;
    }
  }
}

TEST_F(ButtonPage, RowsOfTheTagWithDifferentKeysAreAnError)
{
  const struct {
    const char* name;
    std::string secondKey;
    int issues;
  } cases[] = {{"different keys", "2", 1}, {"same key", "1", 0}};
  for (const auto& c : cases) {
    // Each case builds a form of its own, so that rows of an earlier case cannot add to the
    // conflict.
    kDrawing form("Form", drawing.Qry_Scale());
    kLayer* entry = form.Exec_AddLayer("Form Entry");
    for (const std::string& key : {std::string("1"), c.secondKey}) {
      auto row = std::make_unique<fiFormRow>(cfRect(SRect(0, 100, 100, 0)));
      row->SetProperty(formItem::kPropRowKey, key);
      // Written in lower case while the button's tag is Vehicles, so the rows are found only if
      // case is ignored.
      row->SetProperty(formItem::kPropName, "vehicles");
      entry->Exec_AddShape(std::move(row), false);
    }
    fiBtn button(kBox, "Add");
    button.SetProperty(fiBtn::kPropRowTag, "Vehicles");
    XmlCursor xml;
    xml.AddElement("Issues");
    xml.Enter();
    // The cursor travels as an integer inside the broadcast resources, and the validation writes
    // its issues through it. It must stay alive until the call returns.
    kBroadcastResources resources(nullptr, reinterpret_cast<std::intptr_t>(&xml));
    resources.drawing = &form;
    button.Exec_ValidateProperties(resources);
    const std::string text = xml.Text();
    // Counts how often the text occurs. Starting again at + 1 steps past the hit just found; from
    // the same place the search would find it forever.
    int count = 0;
    for (std::size_t at = text.find(fiBtn::kAmbiguousTagText); at != std::string::npos;
         at = text.find(fiBtn::kAmbiguousTagText, at + 1))
      ++count;
    // Two rows with the keys 1 and 2 make one issue, not one for each row. Rows that share a key
    // are instances of one row and make none.
    EXPECT_EQ(count, c.issues) << c.name << ": " << text;
    if (c.issues > 0) {
      EXPECT_NE(text.find("Error"), std::string::npos) << c.name;
      EXPECT_NE(text.find("Vehicles"), std::string::npos) << c.name;
    }
  }
}

TEST_F(ButtonPage, AFormulaAppliesItsTargetAndRechecksTheButtons)
{
  FakeEntryWindow window(&drawing, &context);
  kParentResources resources(nullptr, nullptr, &drawing, &context, nullptr);
  fiBtn& plain = Button(fiBtn::kSetTime);
  // The button has no formula yet, so even with a window at hand nothing is sent.
  plain.Exec_RecalcEnable(&window, resources);
  EXPECT_TRUE(window.sent.empty()) << "no formula, nothing to do";
  fiBtn& ruled = Button(fiBtn::kSetTime);
  ruled.SetProperty(formItem::kPropFormula, "flag(ReadOnly)");
  // With a formula but a null window the call must simply return, as there is nobody to send the
  // message to.
  ruled.Exec_RecalcEnable(nullptr, resources);
  EXPECT_TRUE(window.sent.empty()) << "no window, nothing to re-check";
  ruled.Exec_RecalcEnable(&window, resources);
  // The recorder has gathered messages since the start of the test, so exactly one entry also
  // confirms that the two earlier calls sent nothing.
  EXPECT_EQ(window.sent, (std::vector<WindowMessage>{{Messages::kRecheckButton, 0}}));
}

TEST_F(ButtonPage, DateButtonsCarryTheirLastValueInTheCasebookXml)
{
  const struct {
    const char* name;
    int action;
    // Whether the action stores and reads back its last value. The same flag serves both
    // directions.
    bool carried;
  } cases[] = {{"calendar", 1, true},
               {"current time", 10, true},
               {"dialog", 11, true},
               {"GPS", 2, false},
               {"insert forms", 3, false}};
  kParentResources resources(nullptr, nullptr, &drawing, nullptr, nullptr);
  for (const auto& c : cases) {
    fiBtn& button = Button(c.action);
    // All buttons get a value, the GPS and insert forms ones too, so a missing element is due to
    // the action and not to an empty property.
    button.SetProperty(fiBtn::kPropDateTime, "03-May-2019 14:30:00");
    XmlCursor xml;
    xml.AddElement("Form");
    xml.Enter();
    button.CasebookStoreXmlImplicit(xml, resources);
    const std::string text = xml.Text();
    // The value is written as it is stored, with no change of its date format.
    EXPECT_EQ(text.find("<valueLastSelected>03-May-2019 14:30:00</valueLastSelected>") != std::string::npos, c.carried)
        << c.name << ": " << text;

    // Reading uses a different date, so a value that was really loaded can be told from the one
    // set above.
    XmlCursor in;
    ASSERT_TRUE(in.Parse("<Go><valueLastSelected>05-Jun-2020 08:00:00</valueLastSelected></Go>"));
    // Moves the cursor onto the Go element, whose child the button then reads.
    ASSERT_TRUE(in.FindNext());
    button.CasebookLoadXmlImplicit(in, resources);
    // A button of another action ignores the element and keeps its old text; it is not cleared.
    EXPECT_EQ(button.Qry_Property(fiBtn::kPropDateTime), c.carried ? "05-Jun-2020 08:00:00" : "03-May-2019 14:30:00")
        << c.name;
  }
}

TEST_F(ButtonPage, TheSchemaHasAnElementOnlyForTheCurrentTimeButton)
{
  const struct {
    int action;
    bool element;
  } cases[] = {{10, true}, {11, false}, {1, false}};
  // Actions 11 and 1 also hold a date, as the casebook test shows, but they must still get no
  // schema element.
  for (const auto& c : cases) {
    fiBtn& button = Button(c.action);
    XmlCursor xml;
    xml.AddElement("xs:sequence");
    // Enters the sequence first, so that an element written for the button becomes its child.
    xml.Enter();
    FormXsd::WriteXsdElement(xml, button, *layer);
    // The type attribute appears only when the button's element was written, so searching for it
    // is enough to tell the cases apart.
    EXPECT_EQ(xml.Text().find("type=\"fiBtn\"") != std::string::npos, c.element) << c.action << xml.Text();
  }
}

}  // namespace fibtn_test
