/*
 * Sends keyboard events through Dispatch and shape-attribute events through Ntfy_event, then
 * checks the item's properties and what reaches the command machine. Two kinds of machine receive
 * the requests. A recorder keeps them unexecuted, so that kind, title, path and command number can
 * be read, and a real kCmdMachine is used where counts, execution and undo matter. Where a
 * request's path is compared, ids go on the machine before the event is sent. The last test sends
 * no event and asks which GUID commands are enabled.
 */
#include "core/commands/DrawingCommands.h"
#include "drawing/commands/kCmdMachine.h"
#include "forms/items/formItem.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// Backspace arrives as a character event with ASCII code 8, so it takes the same route through
// Type as a letter.
constexpr UINT kBackspace = 8;

// A machine that keeps the requests it is given.
class RequestLog : public ICmdMachine {
public:
  std::vector<DWORD>& Qry_IdPath() override { return m_path; }
  // No drawing stands behind this machine, so the test that executes and undoes a change uses
  // kCmdMachine instead.
  IDrawing* Qry_Drawing() override { return nullptr; }
  IEditingLayer* Qry_PathLayer() override { return nullptr; }
  // Nothing is executed here. If a property differs after an event, the item changed it itself.
  void Exec_AddCmd(CmdRequest request) override { requests.push_back(std::move(request)); }

  std::vector<CmdRequest> requests;

private:
  std::vector<DWORD> m_path;
};

class formItemInput : public FormPageFixture {
protected:
  // Types the character on the item, as its layer hands it a keyboard event; the requests made.
  std::vector<CmdRequest> Type(formItem& item, UINT character, int kind = event_keyboard::kCharacter)
  {
    RequestLog machine;
    // Only the layer id is pushed, yet the requests are expected to carry PathOf(item), so
    // Dispatch has to add the item's own id. Tests that call Ntfy_event directly push both ids
    // themselves.
    machine.PushId(layer->Qry_Id());
    event_keyboard event(kind, character, 1, &context);
    item.Dispatch(event, machine);
    // A member of a local object isn't moved out on return by itself; without std::move the list
    // would be copied.
    return std::move(machine.requests);
  }
  // The SETCUSTOMTEXT event with the property selector and text.
  event_shapeAttrib CustomText(int which, const std::string& text)
  {
    // The selector is the sixth argument: 0 means the name, 1 the label and 2 the XML path, in the
    // order of `properties` in the undo test.
    return event_shapeAttrib(&context, "SETCUSTOMTEXT", "", text, "", which, 0, 0);
  }
};

TEST_F(formItemInput, TypingOutsideTheEntryWindowEditsTheName)
{
  // One typed character may be several bytes: 0xE9 must be stored as the two UTF-8 bytes C3 A9.
  // Backspace on an empty name changes nothing and so makes no request, though the item is still
  // repainted.
  const struct {
    const char* name;
    const char* before;
    UINT character;
    const char* after;
    std::size_t commands;
  } cases[] = {
      {"a character is appended", "Ab", 'c', "Abc", 1},
      {"backspace removes the last character", "Ab", kBackspace, "A", 1},
      {"a character beyond ASCII is appended whole", "A", 0xE9, "A\xC3\xA9", 1},
      {"backspace on an empty name records nothing", "", kBackspace, "", 0},
  };
  for (const auto& c : cases) {
    formItem& item = AddItem(c.before);
    // Emptied after AddItem, so the repaint check below sees only what the typing caused.
    windowLog.clear();
    const std::vector<CmdRequest> requests = Type(item, c.character);
    EXPECT_EQ(item.Qry_Property(formItem::kPropName), c.after) << c.name;
    // An ASSERT, because requests[0] is read next and would be out of bounds on an empty list.
    ASSERT_EQ(requests.size(), c.commands) << c.name;
    if (c.commands == 1) {
      EXPECT_EQ(requests[0].kind, "kCmdMorphShape") << c.name;
      EXPECT_EQ(requests[0].title, formItem::kSetTextTitle) << c.name;
      EXPECT_EQ(requests[0].path, PathOf(item)) << c.name;
    }
    EXPECT_FALSE(windowLog.empty()) << c.name << ": the SETCUSTOMTEXT handler repaints the item";
  }
}

TEST_F(formItemInput, TheEntryWindowAndKeyPressesKeepTheName)
{
  formItem& item = AddItem("Ab");
  EXPECT_TRUE(Type(item, 'A', event_keyboard::kKeyDown).empty());
  EXPECT_EQ(item.Qry_Property(formItem::kPropName), "Ab");
  dc.SetFormEntryFlag(true);
  Type(item, 'c');
  EXPECT_EQ(item.Qry_Property(formItem::kPropName), "Ab") << "the entry window's typing is the value's";
}

TEST_F(formItemInput, SetCustomTextChangesNameLabelOrXmlPathUndoably)
{
  strings.Set(formItem::kSetTextTitle, "Set Text.");
  const WORD properties[] = {formItem::kPropName, formItem::kPropLabel, formItem::kPropXmlPath};
  for (int which = 0; which < 3; ++which) {
    formItem& item = AddItem("Before");
    // AddItem gives only the name a text; label and XML path need one too, or undo would have
    // nothing to restore.
    item.SetProperty(properties[which], "Before");
    // Kept because the shape is looked up by id after the undo; `item` is not used past that
    // point.
    const DWORD id = item.Qry_Id();
    auto machine = std::make_unique<kCmdMachine>(&drawing);
    machine->Exec_PushPath(layer->Qry_Id());
    machine->Exec_PushPath(id);
    event_shapeAttrib event = CustomText(which, "After");
    item.Ntfy_event(event, *machine);
    machine->Exec_PopPath();
    machine->Exec_PopPath();
    EXPECT_EQ(item.Qry_Property(properties[which]), "After") << which;
    ASSERT_EQ(machine->Qry_CmdCount(), 1u) << which;
    ASSERT_EQ(machine->Exec_Do(context), 1) << which;
    // The history takes ownership, so the command count and Exec_Do have to come before this move.
    drawing.Qry_History().Exec_Add(std::move(machine));
    std::string undo;
    drawing.Qry_History().Qry_UndoText(undo);
    EXPECT_NE(undo.find("Set Text."), std::string::npos) << undo;

    event_keyboard undoEvent(event_keyboard::kKeyDown, 0, 1, &context);
    drawing.Qry_History().Exec_Undo(undoEvent);
    kShape* restored = nullptr;
    ASSERT_TRUE(layer->Qry_Shapes().Qry_FindById(id, restored)) << which;
    EXPECT_EQ(restored->Qry_Property(properties[which]), "Before") << which;
  }
}

TEST_F(formItemInput, AnUnchangedTextRepaintsAndRecordsNothing)
{
  formItem& item = AddItem("Same");
  RequestLog machine;
  windowLog.clear();
  event_shapeAttrib event = CustomText(0, "Same");
  // No ids are pushed, since no request is expected that would need a path.
  item.Ntfy_event(event, machine);
  EXPECT_TRUE(machine.requests.empty());
  EXPECT_FALSE(windowLog.empty());
}

TEST_F(formItemInput, FormRowQueuesTheRowRecalculation)
{
  formItem& item = AddItem("Row item");
  RequestLog log;
  log.PushId(layer->Qry_Id());
  log.PushId(item.Qry_Id());
  // The argument that selects a property for SETCUSTOMTEXT carries the command for FORMROW: 40501
  // comes back as the request's command.
  event_shapeAttrib event(&context, "FORMROW", "", "", "", 40501, 0, 0);
  item.Ntfy_event(event, log);
  ASSERT_EQ(log.requests.size(), 1u);
  EXPECT_EQ(log.requests[0].kind, "kCmdRecalcFormRows");
  EXPECT_EQ(log.requests[0].command, 40501u);
  EXPECT_EQ(log.requests[0].path, PathOf(item));

  // The same event goes to a real machine as well, because the recorder can't tell a recalculation
  // from a command.
  kCmdMachine machine(&drawing);
  machine.Exec_PushPath(layer->Qry_Id());
  machine.Exec_PushPath(item.Qry_Id());
  item.Ntfy_event(event, machine);
  EXPECT_EQ(machine.Qry_RecalcCount(), 1u) << "a recalculation goes to the machine's recalculation list";
  EXPECT_EQ(machine.Qry_CmdCount(), 0u);
}

TEST_F(formItemInput, TheGuidCommandsFollowTheGuidAndTheIgnoreFlag)
{
  formItem& item = AddItem("A");
  std::string text;
  const auto enabled = [&](UINT command) { return item.Qry_CommandEnabled(command, text); };
  EXPECT_FALSE(enabled(Commands::kClearGuid));
  EXPECT_TRUE(enabled(Commands::kCreateGuid));
  EXPECT_TRUE(enabled(Commands::kIgnoreInXml));
  EXPECT_FALSE(enabled(Commands::kDontIgnoreInXml));
  // The commands form two exclusive pairs. Setting a GUID swaps Create for Clear, and setting the
  // ignore flag swaps Ignore for Don't ignore, so all four answers flip.
  item.SetProperty(formItem::kPropFormItemGuid, "3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  item.SetFlag(1, formItem::kIgnoreItem, true);
  EXPECT_TRUE(enabled(Commands::kClearGuid));
  EXPECT_FALSE(enabled(Commands::kCreateGuid));
  EXPECT_FALSE(enabled(Commands::kIgnoreInXml));
  EXPECT_TRUE(enabled(Commands::kDontIgnoreInXml));
}

}  // namespace
