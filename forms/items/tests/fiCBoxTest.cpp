/*
 * Checks how a box behaves alone and as a member of a group that shares one value. Boxes with the
 * same group name on a layer belong together, and the first of them leads: it reports a missing
 * value, carries the formula, picks the sample and loads the casebook element for the others.
 * State changes arrive through Ntfy_event with a FakeCmdMachine, whose recorded snapshots let the
 * tests look at what undo would restore. The order in which boxes are added matters throughout,
 * since it decides the leader.
 */
#include "forms/items/fiCBox.h"

#include "forms/items/SampleNumbers.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/tests/ShapeFakes.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fi_cbox_test {

// A check box that counts the change notifications it receives.
class CountingBox : public fiCBox {
public:
  using fiCBox::fiCBox;
  // Counts and then still runs the real handling, so dependents and rows react as they would with
  // a plain box.
  void Ntfy_valueChanged(kParentResources& resources) override
  {
    ++changes;
    fiCBox::Ntfy_valueChanged(resources);
  }
  int changes = 0;
};

class fiCBoxTest : public FormPageFixture {
protected:
  // A box of the group with its data value and label, unchecked.
  CountingBox& AddBox(const std::string& name, const std::string& group, const std::string& value)
  {
    auto made = std::make_unique<CountingBox>(cfRect(SRect(0, 100, 100, 0)), name, group);
    // A box made with a group starts out checked, so without this each member added would be
    // another checked one.
    made->SetChecked(false);
    made->SetProperty(fiCBox::kPropSelValue, value);
    made->SetProperty(formItem::kPropLabel, "Label " + name);
    // Bound before the move below; the layer then owns the box, and the reference lasts as long as
    // it stays there.
    CountingBox& added = *made;
    layer->Exec_AddShape(std::move(made), false);
    return added;
  }
  // Boxes A, B and C of the group with the values a, b and c.
  std::vector<CountingBox*> Group(const std::string& group = "Colour")
  {
    // The elements of a braced list are evaluated from left to right, so A is added first and
    // becomes the leader.
    return {&AddBox("A", group, "a"), &AddBox("B", group, "b"), &AddBox("C", group, "c")};
  }
  void SendState(fiCBox& box, FakeCmdMachine& machine, int state, const char* keyword = "NVALUE")
  {
    event_shapeAttrib event(&context, keyword, "", "", "", state, 0, 0);
    // The event owns a copy of the resources, but the copy still points at the fixture's drawing
    // and context.
    event.parentResources = std::make_shared<kParentResources>(resources);
    box.Ntfy_event(event, machine);
  }
  kParentResources resources{nullptr, nullptr, &drawing, &context, nullptr};
};

TEST_F(fiCBoxTest, TheValuesOfABoxAndOfItsGroup)
{
  std::vector<CountingBox*> boxes = Group();
  CountingBox& alone = AddBox("Alone", "", "yes");
  // Unchecked, the state reads "0" while the data value is empty. Checked, they become "1" and
  // "yes".
  EXPECT_EQ(alone.GetName(), "0");
  EXPECT_EQ(alone.Qry_Value(), "");
  EXPECT_EQ(alone.Qry_ValueInLayer(*layer), "0");
  EXPECT_EQ(alone.Qry_GroupOutputValue(*layer), "");
  alone.SetChecked(true);
  EXPECT_EQ(alone.GetName(), "1");
  EXPECT_EQ(alone.Qry_Value(), "yes");
  EXPECT_EQ(alone.Qry_ValueInLayer(*layer), "1");
  EXPECT_EQ(alone.Qry_GroupOutputValue(*layer), "yes");

  EXPECT_EQ(boxes[0]->Qry_ValueInLayer(*layer), "") << "no member checked";
  boxes[1]->SetChecked(true);
  // Whichever member is asked, the group answers for its checked one: the label as value in the
  // layer, the data value as output.
  for (CountingBox* box : boxes) {
    EXPECT_EQ(box->Qry_ValueInLayer(*layer), "Label B") << box->Qry_Property(formItem::kPropName);
    EXPECT_EQ(box->Qry_GroupOutputValue(*layer), "b") << box->Qry_Property(formItem::kPropName);
  }
  EXPECT_EQ(fiCBox::Qry_GroupLeader("Colour", *layer), boxes[0]);
  EXPECT_EQ(fiCBox::Qry_CheckedMember("Colour", *layer), boxes[1]);
  // The empty name stands for no group, so the lone box does not lead one.
  EXPECT_EQ(fiCBox::Qry_GroupLeader("", *layer), nullptr);
  EXPECT_EQ(boxes[2]->Qry_RuleSourceValue("", resources).value, "b") << "a rule reads the group's value";
}

TEST_F(fiCBoxTest, AGroupWhoseFirstShapeIsNoBoxHasNoLeader)
{
  // A plain item with the group's name is added ahead of the box. The search for the leader does
  // not pass over it to A.
  formItem& first = AddItem("Text");
  first.SetProperty(formItem::kPropGroup, "Colour");
  AddBox("A", "Colour", "a");
  EXPECT_EQ(fiCBox::Qry_GroupLeader("Colour", *layer), nullptr);
}

TEST_F(fiCBoxTest, CheckingAMemberUnchecksTheCheckedOneInOneAction)
{
  std::vector<CountingBox*> boxes = Group();
  boxes[0]->SetChecked(true);
  FakeCmdMachine machine = MachineFor(*boxes[1]);
  SendState(*boxes[1], machine, 1);
  // The newly checked box is recorded first and the member it replaces second, both within one
  // event.
  ASSERT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 6420", "kCmdMorphShape 5535"}));
  EXPECT_EQ(machine.commands[0].path, PathOf(*boxes[1]));
  EXPECT_EQ(machine.commands[1].path, PathOf(*boxes[0])) << "the member's step is on its own path";
  EXPECT_EQ(machine.path, PathOf(*boxes[1])) << "the path is this box's again";
  EXPECT_FALSE(boxes[0]->Qry_Checked());
  EXPECT_TRUE(boxes[1]->Qry_Checked());
  fiCBox before;
  // A snapshot holds the state before its command, so loading it into a fresh box shows what undo
  // would bring back.
  LoadObjectFromGlobalMem(before, machine.commands[1].snapshot);
  EXPECT_TRUE(before.Qry_Checked()) << "undo checks the first box again";
  LoadObjectFromGlobalMem(before, machine.commands[0].snapshot);
  EXPECT_FALSE(before.Qry_Checked()) << "and unchecks the second";
  // The event went to B, yet A is the one notified, and once only, although it is both leader and
  // the member being unchecked.
  EXPECT_EQ(boxes[0]->changes, 1) << "the group leader is notified";
  EXPECT_EQ(boxes[1]->changes, 0);
}

TEST_F(fiCBoxTest, TheCurrentStateOrALinkedBoxRecordsNothing)
{
  std::vector<CountingBox*> boxes = Group();
  boxes[0]->SetChecked(true);
  FakeCmdMachine machine = MachineFor(*boxes[0]);
  SendState(*boxes[0], machine, 1);
  EXPECT_TRUE(machine.commands.empty());
  // A box with a link item refuses a state sent to it, so neither a command nor a change follows.
  boxes[2]->SetProperty(formItem::kPropLinkItem, "Other");
  SendState(*boxes[2], machine, 1);
  EXPECT_TRUE(machine.commands.empty());
  EXPECT_FALSE(boxes[2]->Qry_Checked());

  // Unchecking leaves the group without checked member; the row key adds the row recalculation.
  boxes[0]->SetProperty(formItem::kPropRowKey, "1");
  SendState(*boxes[0], machine, 0);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 6420", "kCmdRecalcFormRows 0"}));
  EXPECT_EQ(fiCBox::Qry_CheckedMember("Colour", *layer), nullptr);
}

TEST_F(fiCBoxTest, TheGroupReportsItsRequiredValueOnceOnItsFirstBox)
{
  strings.Set(8300, "%1 is required.");
  std::vector<CountingBox*> boxes = Group();
  for (CountingBox* box : boxes)
    box->SetProperty(formItem::kPropValidationRule, "32");
  // Replaces "Label A", because the message is built with the leader's label.
  boxes[0]->SetProperty(formItem::kPropLabel, "Colour");
  std::vector<std::string> messages;
  for (CountingBox* box : boxes) {
    // Each box has the rule and each is asked, but only the leader answers for the empty group, so
    // one message remains out of three calls.
    std::string message;
    if (!box->Qry_CheckValue(*layer, message))
      messages.push_back(message);
  }
  EXPECT_EQ(messages, std::vector<std::string>{"Colour is required."});
  // Any checked member satisfies the leader's check, here the last one.
  boxes[2]->SetChecked(true);
  std::string message;
  EXPECT_TRUE(boxes[0]->Qry_CheckValue(*layer, message));
  boxes[2]->SetChecked(false);
  boxes[0]->SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  EXPECT_TRUE(boxes[0]->Qry_CheckValue(*layer, message)) << "a read-only group passes";
}

TEST_F(fiCBoxTest, AFormulaChecksTheMembersWhoseValueItNames)
{
  const struct {
    const char* name;
    const char* value;
    std::vector<bool> checked;
  } cases[] = {
      {"one value checks its box", "b", {false, true, false}},
      {"an unknown value unchecks all", "z", {false, false, false}},
      {"an XML list of two values checks two", "<list><v>a</v><v>c</v></list>", {true, false, true}},
  };
  int index = 0;
  for (const auto& c : cases) {
    // Boxes of earlier cases stay on the layer, so each case takes its own source and group, such
    // as Src1 with Colour1.
    const std::string source = "Src" + std::to_string(++index);
    AddValued(source, c.value);
    std::vector<CountingBox*> boxes = Group("Colour" + std::to_string(index));
    // B starts checked, so the unknown value has to clear it and the list of a and c has to
    // replace it.
    boxes[1]->SetChecked(true);
    boxes[0]->SetProperty(formItem::kPropFormula, "=" + source);
    std::string message;
    ASSERT_TRUE(boxes[0]->Exec_BuildFormula(resources, message)) << c.name << ": " << message;
    boxes[0]->Exec_Recalc(resources);
    std::vector<bool> checked;
    for (CountingBox* box : boxes)
      checked.push_back(box->Qry_Checked());
    EXPECT_EQ(checked, c.checked) << c.name;
  }
}

TEST_F(fiCBoxTest, MembersTakeTheLeadersRuleAndSamplesPickOneMember)
{
  std::vector<CountingBox*> boxes = Group();
  boxes[0]->SetProperty(formItem::kPropValidationRule, "48");
  // A member copies the leader's rule when it registers its dependencies; setting the rule on A
  // alone does not reach C.
  boxes[2]->Exec_RegisterFormulaDeps(resources);
  EXPECT_EQ(boxes[2]->Qry_Property(formItem::kPropValidationRule), "48");

  // The index is the number x 3 / 32767, rounded down: 20000 gives 1.83 and so 1. The number 32767
  // gives exactly 3, one past the last member, and is held at 2.
  const struct {
    const char* name;
    int number;
    int index;
  } cases[] = {{"r = 20000 x 3 / 32767", 20000, 1}, {"the largest number stays in the group", 32767, 2}, {"0", 0, 0}};
  for (const auto& c : cases) {
    for (CountingBox* box : boxes)
      box->SetChecked(false);
    // The source is shared by the program, so the previous one is put back below; the lambda
    // refers to the loop's case and must not outlive it.
    const std::function<int()> previous = SetSampleNumberSource([&] { return c.number; });
    boxes[1]->Exec_FillSampleData("", resources);
    EXPECT_FALSE(boxes[1]->Qry_Checked() && c.index != 1) << c.name << ": only the leader samples";
    boxes[0]->Exec_FillSampleData("", resources);
    SetSampleNumberSource(previous);
    for (int index = 0; index < 3; ++index)
      EXPECT_EQ(boxes[index]->Qry_Checked(), index == c.index) << c.name << " box " << index;
  }
}

TEST_F(fiCBoxTest, TheGroupWritesOneCasebookElementAndLoadsIt)
{
  std::vector<CountingBox*> boxes = Group();
  boxes[1]->SetChecked(true);
  XmlCursor xml;
  ASSERT_TRUE(xml.Create("<?xml version=\"1.0\"?>"));
  xml.AddChild("Form");
  xml.FindChild("Form");
  // Once inside Form, what the boxes store becomes its children.
  xml.Enter();
  for (CountingBox* box : boxes)
    box->CasebookStoreXmlImplicit(xml, resources);
  const std::string text = xml.Text();
  EXPECT_NE(text.find("<value>b</value>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<value>", text.find("<value>") + 1), std::string::npos) << "one element: " << text;

  XmlCursor loaded;
  // The value names C, so loading through the leader also has to uncheck B, which was checked
  // above.
  ASSERT_TRUE(loaded.Parse("<A><value>c</value></A>"));
  ASSERT_TRUE(loaded.FindNext());
  boxes[0]->CasebookLoadXmlImplicit(loaded, resources);
  EXPECT_FALSE(boxes[0]->Qry_Checked());
  EXPECT_FALSE(boxes[1]->Qry_Checked());
  EXPECT_TRUE(boxes[2]->Qry_Checked());

  XmlCursor value;
  ASSERT_TRUE(value.Parse("<v>a</v>"));
  ASSERT_TRUE(value.FindNext());
  // This call looks only at the box's own data value: "a" unchecks C, whose value is c, and checks
  // A. No other member is consulted.
  boxes[2]->Exec_LoadXmlValue(value, 0);
  EXPECT_FALSE(boxes[2]->Qry_Checked()) << "its own value decides";
  boxes[0]->Exec_LoadXmlValue(value, 0);
  EXPECT_TRUE(boxes[0]->Qry_Checked());
}

TEST_F(fiCBoxTest, RowQualificationQualifiesTheGroup)
{
  CountingBox& box = AddBox("A", "Colour", "a");
  box.Exec_SnapshotProperty();
  EXPECT_EQ(box.Qry_SavedProperty(formItem::kPropGroup), "Colour");
  kCfWrap row{cfRect(SRect(0, 100, 100, 0))};
  row.SetProperty(formItem::kPropName, "Veh[2]");
  // The row's name is put before the group with a colon, so boxes in different instances of a row
  // do not share one group.
  box.Exec_QualifyForRow(row, "2");
  EXPECT_EQ(box.Qry_Group(), "Veh[2]:Colour");
}

}  // namespace fi_cbox_test
