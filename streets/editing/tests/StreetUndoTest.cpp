/*
 * Checks that edits to a street can be undone to the exact bytes it had before. The fixture hands
 * a street to a layer of a real drawing and keeps a raw pointer to it. DoAndUndo serializes the
 * street, lets an edit change it and queue commands, executes the queue as one action and undoes
 * it, comparing the bytes after each of these two steps. The edits run in turn on the same street,
 * so one that is not fully undone also spoils the start of the next.
 */
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/editcommands/EditCmdKinds.h"
#include "drawing/layers/kLayer.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "streets/editing/tests/StreetEditingSupport.h"
#include "tests/support/TempProfile.h"

#include <functional>
#include <gtest/gtest.h>

namespace street_undo_test {
using namespace street_editing_test;

// A street on a layer of a real drawing, edited through the drawing's own command machine.
class StreetUndo : public ::testing::Test {
protected:
  StreetUndo()
  {
    RegisterShapeCmdKinds();
    RegisterEditCmdKinds();
    RegisterRecalcCmdKinds();
    window.context.SetDocument(nullptr, nullptr, &drawing);
    layer = drawing.Exec_AddLayer("Streets");
    auto owned = StreetOf(2, false);
    street = owned.get();
    streetId = layer->Exec_AddShape(std::move(owned), false);
    // As a stored street reads back: loading names its class and surface.
    LoadObjectFromGlobalMem(*street, SaveObjectToGlobalMem(*street));
  }

  // Runs the edit as one action, then takes it back.
  void DoAndUndo(const std::function<void(kStrt&, ICmdMachine&)>& edit, const char* name)
  {
    const std::vector<BYTE> before = BlockBytes(SaveObjectToGlobalMem(*street));
    kCmdMachine machine(&drawing);
    // The pushed ids are the path from the drawing to the street, the layer first, and are in
    // place before the edit queues its commands.
    machine.PushId(layer->Qry_Id());
    machine.PushId(streetId);
    edit(*street, machine);
    ASSERT_GT(machine.Qry_CmdCount(), 0u) << name;
    ASSERT_EQ(machine.Exec_Do(window.context), 1) << name;
    // An edit that changed nothing would pass the undo comparison below without proving anything.
    EXPECT_NE(BlockBytes(SaveObjectToGlobalMem(*street)), before) << name;
    machine.Exec_Undo(window.context);
    EXPECT_EQ(BlockBytes(SaveObjectToGlobalMem(*street)), before) << name;
  }

  TempProfile profile;
  StreetWindow window;
  kDrawing drawing{"Scene", kFeet};
  kLayer* layer = nullptr;
  kStrt* street = nullptr;
  DWORD streetId = 0;
};

TEST_F(StreetUndo, EveryEditFamilyIsTakenBackWhole)
{
  kDrawWndContext& context = window.context;
  DoAndUndo(
      [&](kStrt& s, ICmdMachine& m) {
        event_shapeAttrib rows = Attribute(&context, "SETDIMENSION", "_rows_", 4);
        s.Ntfy_event(rows, m);
      },
      "an attribute keyword");
  DoAndUndo(
      [&](kStrt& s, ICmdMachine& m) {
        event_OLEDrag drop(&context, event_OLEDrag::kDrop, SPoint(500, 0), nullptr, "ADDDIVIDER", Texts("PAINTED"));
        s.Ntfy_event(drop, m);
      },
      "a drop");
  DoAndUndo(
      [&](kStrt& s, ICmdMachine& m) {
        event_cmd profile(33245, &context);
        s.Ntfy_event(profile, m);
      },
      "a profile command");
  DoAndUndo(
      [&](kStrt& s, ICmdMachine& m) {
        // Member 1 of the two-lane street is its first lane, so Delete removes a lane here.
        s.Qry_Components().Exec_Select(MemberAt(s, 1));
        event_keyboard deleteKey(event_keyboard::kKeyDown, 0x2E, 1, &context);
        s.Ntfy_event(deleteKey, m);
        // The selection is cleared inside the edit, so none is left when the queued commands run.
        kDrawWndContext none;
        s.Qry_Components().Exec_DeselectAll(none);
      },
      "a key");
}
}  // namespace street_undo_test
