// The entry items against a window without a screen: what they load, send, post and bind.
#include "afx/MessageBox.h"
#include "control/windows/GeodeticToMgrsText.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/IFormEntryControl.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/OpenItemTarget.h"
#include "forms/entry/feBtn.h"
#include "forms/entry/feCheckbox.h"
#include "forms/entry/feCombo.h"
#include "forms/entry/feImagePort.h"
#include "forms/entry/feText.h"
#include "forms/entry/feViewport.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/FakeEntryWindow.h"
#include "forms/tests/FormPageFixture.h"
#include "forms/tests/KindStandIns.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/input/InformationBeep.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace entry_items_test {

using Messages::kEnterItem;
using Messages::kLeaveItem;

// Adds to the form page a document that counts its edits and a fake window that records sent and
// posted messages apart, so a test can tell what an item did at once from what it left for later.
class EntryItemsTest : public FormPageFixture {
protected:
  EntryItemsTest()
  {
    // The workbook stays null here. The test that opens a drawing by its name sets the document
    // again with a workbook.
    context.SetDocument(&document, nullptr, &drawing);
    dc.SetFormEntryFlag(true);
  }

  // The entry item the form item makes, bound to the window at the index.
  template <class Entry>
  std::unique_ptr<Entry> EntryOf(formItem& item, int index = 0)
  {
    std::unique_ptr<IFormEntryControl> made = item.Qry_CreateEntryItem(*layer);
    auto* entry = dynamic_cast<Entry*>(made.get());
    EXPECT_NE(entry, nullptr);
    // The object changes hands from the interface pointer to one of the concrete type, so
    // release() must come first or both pointers would delete it.
    made.release();
    std::unique_ptr<Entry> owned(entry);
    if (owned)
      owned->Bind(&window, index);
    return owned;
  }
  // The name serves the entry item, whose GetName returns it. GetName of the fiText itself gives
  // the text it holds, which is why the tests below compare it with what was typed.
  fiText& AddText(const std::string& name, const std::string& value = "")
  {
    fiText& item = AddKind<fiText>(cfRect(SRect(0, 100, 200, 0)), name);
    item.Exec_SetTextValue(value);
    return item;
  }

  static void SetFontHeight(fiText& item, LONG height)
  {
    // The default font fills all the other fields, so the cases that use this differ in height
    // alone.
    LOGFONT font;
    InitDefaultLogFont(font);
    font.lfHeight = height;
    item.Qry_Style().Qry_Text()->SetFont(font);
  }

  FakeDocument document;
  FakeEntryWindow window{&drawing, &context};
  // The rectangle is 100 by 20 pixels. The font height test relies on the 20, and the scrolling
  // test on the top edge at 20.
  const RECT rect{10, 20, 110, 40};
};

// Four items are added but three controls come back, in the order of adding. The checks on type
// and name together show that no control was made for the wrong item.
TEST_F(EntryItemsTest, TheInstalledServiceMakesEachKindsItemInLayerOrder)
{
  InstallFormServices();
  AddText("First");
  AddKind<fiCBox>(cfRect(SRect(0, 100, 200, 0)), "Box", "");
  AddKind<fiCombo>(cfRect(SRect(0, 100, 200, 0)), "Pick");
  AddItem("Plain");
  std::vector<std::unique_ptr<IFormEntryControl>> controls;
  drawing.Qry_EntryControls(controls);
  ASSERT_EQ(controls.size(), 3u) << "a plain form item accepts no entry";
  EXPECT_NE(dynamic_cast<feText*>(controls[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<feCheckbox*>(controls[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<feCombo*>(controls[2].get()), nullptr);
  EXPECT_EQ(dynamic_cast<feItem&>(*controls[1]).GetName(), "Box");
  // Takes the row services away again so that they do not carry over into later tests.
  SetFormRowServices({});
}

// Each refusal has its own cause: a flag on the form item, a link property, and the kind of the
// entry item. The button is given the identifiers of the open text item, which can take the focus,
// so its refusal cannot come from the form item.
TEST_F(EntryItemsTest, ReadOnlyAndLinkedItemsAndButtonsTakeNoFocus)
{
  fiText& open = AddText("Open");
  fiText& readOnly = AddText("ReadOnly");
  readOnly.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  fiCBox& linked = AddKind<fiCBox>(cfRect(SRect(0, 100, 200, 0)), "Linked", "");
  linked.SetProperty(formItem::kPropLinkItem, "Open");
  EXPECT_TRUE(EntryOf<feText>(open)->Qry_CanFocus());
  EXPECT_FALSE(EntryOf<feText>(readOnly)->Qry_CanFocus());
  EXPECT_FALSE(EntryOf<feCheckbox>(linked)->Qry_CanFocus());
  feBtn button(SRect(0, 100, 200, 0), "Go", layer->Qry_Id(), open.Qry_Id(), 0, 2, "Go", "", "");
  EXPECT_FALSE(button.Qry_CanFocus()) << "buttons are reached with the mouse only";
}

// Follows one visit to a text box from entry to undo. Exec_Activate loads "Old" both as the
// current text and as the entry text. The live sends then change only the current text, so the
// entry text is still there for the undo step when the item is left.
TEST_F(EntryItemsTest, ATextItemLoadsSendsLiveAndLeavesAsOneStepBack)
{
  fiText& item = AddText("Name", "Old");
  auto entry = EntryOf<feText>(item);
  const POINT click{30, 25};
  entry->Exec_Activate(rect, click);
  ASSERT_NE(window.edit, nullptr);
  EXPECT_EQ(window.edit->item, entry.get());
  EXPECT_EQ(window.edit->click->x, 30);
  EXPECT_EQ(entry->GetText(), "Old");
  EXPECT_EQ(entry->Qry_EntryText(), "Old");
  EXPECT_TRUE(entry->Qry_IsActive());

  for (const char* typed : {"N", "Ne", "New"}) {
    entry->SetText(typed);
    entry->Exec_SendText(false);
    EXPECT_EQ(item.GetName(), typed) << "the item follows each keystroke";
  }
  EXPECT_EQ(document.edits, 3) << "every live send marks the document";
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 0) << "live sends keep no undo step";

  // Leaving detaches the edit and sends "New" as final together with the entry text "Old". That
  // makes the single undo step, and the edit count goes from 3 to 4.
  entry->Exec_Deactivate();
  EXPECT_EQ(window.edit->detaches, 1);
  EXPECT_EQ(item.GetName(), "New");
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 1);
  EXPECT_EQ(document.edits, 4) << "leaving marks nothing itself; the committed step does";
  event_keyboard undo(event_keyboard::kKeyDown, 0, 1, &context);
  drawing.Qry_History().Exec_Undo(undo);
  // The item is looked up again by its identifiers instead of being read through the reference
  // above, so the check does not depend on undo keeping the same object in the drawing.
  auto* restored = dynamic_cast<fiText*>(drawing.Qry_FindByIdDeep(PathOf(item).data(), 0, 2));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->GetName(), "Old") << "the undo step returns to the text the item had when entered";
}

// A busy edit makes Exec_Deactivate return before it detaches anything or sends the text. The
// control therefore stays with its item and no undo step appears, although the text was changed.
TEST_F(EntryItemsTest, LeavingWhileTheSpellDialogIsOpenDoesNothing)
{
  fiText& item = AddText("Name", "Old");
  auto entry = EntryOf<feText>(item);
  entry->Exec_Activate(rect, std::nullopt);
  entry->SetText("New");
  window.edit->busy = true;
  entry->Exec_Deactivate();
  EXPECT_EQ(window.edit->detaches, 0);
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 0);
}

// The expected reference comes from the same conversion the item uses, so this test covers how the
// fields are split and joined, not the conversion itself. In "37.77|-122.41|XYZ|more" the bars
// stand at 5 and 13, so the longitude is the 7 characters from position 6, and all that follows
// the second bar is dropped.
TEST_F(EntryItemsTest, AnMgrsItemStoresThePositionsReference)
{
  const std::string reference = GeodeticToMgrsText(37.77, -122.41);
  // An empty reference would make the good positions look just like the refused one, so the test
  // stops here in that case.
  ASSERT_FALSE(reference.empty());
  struct Case {
    const char* name;
    const char* itemName;
    const char* typed;
    std::string stored;
  } cases[] = {
      {"latitude and longitude", "MGRS", "37.77|-122.41", "37.77|-122.41|" + reference},
      {"a typed third field is replaced", "mgrs", "37.77|-122.41|XYZ|more", "37.77|-122.41|" + reference},
      {"without a bar as typed", "MGRS", "somewhere", "somewhere"},
      {"another name as typed", "Place", "37.77|-122.41", "37.77|-122.41"},
      {"a refused latitude keeps an empty reference", "MGRS", "95|10", "95|10|"},
  };
  for (const Case& c : cases) {
    fiText& item = AddText(c.itemName, "");
    auto entry = EntryOf<feText>(item);
    entry->Exec_Activate(rect, std::nullopt);
    // No live send follows, so the stored text can only come from the final send in
    // Exec_Deactivate, after the reference was added.
    entry->SetText(c.typed);
    entry->Exec_Deactivate();
    EXPECT_EQ(item.GetName(), c.stored) << c.name;
  }
}

// The index 4 is not the default, so the recorded messages prove that the item passes its own
// index. The leave is sent and the enter is posted, which lets the window finish its current work
// before the item is entered again.
TEST_F(EntryItemsTest, RefreshLeavesAtOnceAndPostsTheEntry)
{
  fiText& item = AddText("Name", "Old");
  auto entry = EntryOf<feText>(item, 4);
  entry->Exec_Refresh();
  EXPECT_TRUE(window.sent.empty()) << "no control shown for it";
  entry->Exec_Activate(rect, std::nullopt);
  entry->Exec_Refresh();
  EXPECT_EQ(window.sent, (std::vector<WindowMessage>{{Messages::kLeaveItem, 4}}));
  EXPECT_EQ(window.Posted(), (std::vector<WindowMessage>{{Messages::kEnterItem, 4}}));
}

// A text item ignores the distance scrolled and looks only at where its edit lies now. A combo
// reacts to the distance itself and moves its list.
TEST_F(EntryItemsTest, ScrollingLeavesAControlOutsideTheClientAreaAndMovesAComboList)
{
  fiText& item = AddText("Name", "Old");
  auto entry = EntryOf<feText>(item, 2);
  entry->Exec_Activate(rect, std::nullopt);
  entry->Ntfy_Scrolled(-5);
  EXPECT_TRUE(window.sent.empty()) << "still inside";
  // The fake edit does not move by itself, so the test places it: a top of 20 scrolled by -23
  // gives -3. Most of the edit is still visible, yet a top above 0 is enough to leave the item.
  window.edit->placed = RECT{10, -3, 110, 17};
  entry->Ntfy_Scrolled(-23);
  EXPECT_EQ(window.sent, (std::vector<WindowMessage>{{Messages::kLeaveItem, 2}}));

  fiCombo& combo = AddKind<fiCombo>(cfRect(SRect(0, 100, 200, 0)), "Pick");
  auto comboEntry = EntryOf<feCombo>(combo, 3);
  RECT placed = rect;
  int extra = 0;
  // The combo's control is made while the rectangle is prepared, so this call must come before
  // Exec_Activate.
  comboEntry->Exec_PrepareRect(placed, extra);
  comboEntry->Exec_Activate(placed, std::nullopt);
  comboEntry->Ntfy_Scrolled(7);
  EXPECT_EQ(window.lastCombo->moved, 7);
}

// With 3 units a pixel, 20 units lie between 6 pixels (18) and 7 pixels (21), and 7 is nearer. For
// 1 unit, 0 pixels would be nearest, but text items ask for at least one. Fit vertical ignores the
// font and takes the rectangle's height, 40 - 20 = 20.
TEST_F(EntryItemsTest, TheFontHeightIsThePixelCountNearestTheFontsWorldHeight)
{
  // Three world units a pixel, y up.
  dc.Exec_SetMapping(SDC::Mapping{MM_ANISOTROPIC, {3, 3}, {1, -1}, SPoint(0, 0), SPoint(0, 0)});
  struct Case {
    const char* name;
    LONG height;
    bool fitVertical;
    int pixels;
  } cases[] = {
      {"20 units", 20, false, 7},
      {"1 unit still one pixel", 1, false, 1},
      {"fit vertical takes the rectangle", 20, true, 20},
  };
  for (const Case& c : cases) {
    fiText& item = AddText("Name", "x");
    SetFontHeight(item, c.height);
    item.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextFitVertical, c.fitVertical);
    auto entry = EntryOf<feText>(item);
    entry->Exec_Activate(rect, std::nullopt);
    EXPECT_EQ(entry->Qry_FontHeight(), c.pixels) << c.name;
  }
  // A negative height counts twips: converted to world units first.
  fiText& twips = AddText("Twips", "x");
  // 240 twips are 12 points, at 20 twips to the point.
  SetFontHeight(twips, -240);
  auto entry = EntryOf<feText>(twips);
  entry->Exec_Activate(rect, std::nullopt);
  const int world = drawing.Qry_Scale().TwipsToLogical(240.0);
  // The tolerance of one pixel allows for rounding to whole pixels.
  EXPECT_NEAR(entry->Qry_FontHeight(), world / 3.0, 1.0);
}

// Text outside the list is kept as typed, while the code stays empty and one beep tells the user.
// The second half shows which property changes keep the control and which make a new one.
TEST_F(EntryItemsTest, AComboLeftOutsideItsListKeepsTheTextAndBeeps)
{
  std::vector<UINT> beeps;
  // The sink collects the beeps so that they can be counted. It is cleared at the end because it
  // refers to the local vector.
  SetInformationBeepSink([&beeps](UINT type) { beeps.push_back(type); });
  fiCombo& combo = AddKind<fiCombo>(cfRect(SRect(0, 100, 200, 0)), "Pick");
  combo.SetFlag(formItem::kFlagSet, formItem::kLimitToList, true);
  combo.SetProperty(formItem::kPropEditTable, "Colours");
  auto entry = EntryOf<feCombo>(combo);
  RECT placed = rect;
  int extra = 0;
  entry->Exec_PrepareRect(placed, extra);
  // Kept because lastCombo names the newest control, while the short list check below is about
  // this one.
  FakeCombo* first = window.lastCombo;
  EXPECT_EQ(window.combosMade, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(window.comboSetup->limitToList);
  entry->Exec_Activate(placed, std::nullopt);
  entry->SetValue("", "Mauve");
  entry->Exec_SendText(false);
  entry->Exec_Deactivate();
  EXPECT_EQ(beeps, (std::vector<UINT>{MB_ICONINFORMATION}));
  EXPECT_EQ(combo.Qry_ComboText(), "Mauve");
  EXPECT_EQ(combo.Qry_Code(), "");

  combo.SetProperty(fiCombo::kPropComboShortList, "R|G");
  entry->Exec_PrepareRect(placed, extra);
  EXPECT_EQ(first->shortLists, 1) << "a short list leaves full-list mode";
  combo.SetProperty(formItem::kPropEditTable, "Shades");
  entry->Exec_PrepareRect(placed, extra);
  EXPECT_EQ(window.combosMade, 2) << "another table makes the control again";
  SetInformationBeepSink({});
}

// 5 lies above the range and -1 below it, so both become 0, while 1 is inside and stays. The combo
// needs neither a window nor a form item for this.
TEST_F(EntryItemsTest, ModesOutsideZeroToFourAreZero)
{
  feCombo combo(SRect(0, 100, 200, 0), "Pick", 1, 2, 0, "", 5, -1, 1, false);
  EXPECT_EQ(combo.Qry_ListMode(), 0);
  EXPECT_EQ(combo.Qry_Completion(), 0);
  EXPECT_EQ(combo.Qry_Display(), 1);
  EXPECT_TRUE(combo.Qry_FramedFocus());
}

// The box starts unchecked so that each step has a clear result: the click checks it, leaving and
// entering without a click keep it checked, and the explicit toggle clears it. A second inversion
// on entry would show at once as unchecked.
TEST_F(EntryItemsTest, AClickThatEntersACheckBoxInvertsItOnce)
{
  fiCBox& box = AddKind<fiCBox>(cfRect(SRect(0, 100, 200, 0)), "Box", "");
  box.SetChecked(false);
  auto entry = EntryOf<feCheckbox>(box, 1);
  entry->Exec_Activate(rect, POINT{15, 25});
  EXPECT_TRUE(box.Qry_Checked());
  EXPECT_EQ(entry->Qry_Value(), 1);
  EXPECT_TRUE(entry->Qry_IsActive());
  entry->Exec_Deactivate();
  EXPECT_TRUE(box.Qry_Checked()) << "leaving changes nothing";
  EXPECT_FALSE(window.checkbox.IsShown());
  entry->Exec_Activate(rect, std::nullopt);
  EXPECT_TRUE(box.Qry_Checked()) << "Tab entry does not toggle";
  entry->Exec_Toggle();
  EXPECT_FALSE(box.Qry_Checked());
}

// The entry item is built directly from the bounds and identifiers of a plain form item, so the
// test needs no image kind. Its active state must follow entering and leaving.
TEST_F(EntryItemsTest, AnImagePortSelectsItsItemWhileEntered)
{
  formItem& image = AddItem("Photo");
  feImagePort entry(image.Qry_Bounds(), "Photo", layer->Qry_Id(), image.Qry_Id());
  entry.Bind(&window, 0);
  entry.Exec_Activate(rect, std::nullopt);
  EXPECT_TRUE(entry.Qry_IsActive());
  entry.Exec_Deactivate();
  EXPECT_FALSE(entry.Qry_IsActive());
}

// Bind alone already makes and lays out the icon button, before the item is entered. Exec_Refresh
// lays out that same button a second time instead of asking to enter the item again.
TEST_F(EntryItemsTest, AButtonMakesItsIconButtonAndClosesItsCalendar)
{
  formItem& item = AddItem("Go");
  feBtn entry(item.Qry_Bounds(), "Go", layer->Qry_Id(), item.Qry_Id(), 9, 1, "", "", "");
  entry.Bind(&window, 5);
  ASSERT_NE(window.lastButton, nullptr);
  ASSERT_EQ(window.lastButton->layouts.size(), 1u);
  EXPECT_EQ(window.lastButton->layouts[0].icon, 3048u);
  EXPECT_EQ(entry.Qry_RowId(), 9);
  entry.Exec_Activate(rect, std::nullopt);
  EXPECT_TRUE(entry.Qry_IsActive());
  // The calendar is tied to this item, with the item's index 5 as its user data. Leaving must both
  // hide it and set the user data back to 0, or it would still seem to belong to the item.
  window.calendar.Bind(entry, 1, 1);
  window.calendar.SetUserData(5);
  entry.Exec_Deactivate();
  EXPECT_FALSE(window.calendar.IsShown());
  EXPECT_EQ(window.calendar.Qry_UserData(), 0);
  EXPECT_FALSE(entry.Qry_IsActive());
  entry.Exec_Refresh();
  EXPECT_EQ(window.lastButton->layouts.size(), 2u);
}

// Copy and Cut depend on the selection and Paste on the clipboard. The selection stays set during
// both Paste checks, so the refusal with an empty clipboard shows that a selection does not help
// Paste.
TEST_F(EntryItemsTest, EditCommandsNeedASelectionOrClipboardText)
{
  fiText& item = AddText("Name", "Old");
  auto entry = EntryOf<feText>(item);
  EXPECT_FALSE(entry->Qry_EditCmdEnabled(Commands::kEditCopy)) << "not bound";
  entry->Exec_Activate(rect, std::nullopt);
  EXPECT_FALSE(entry->Qry_EditCmdEnabled(Commands::kEditCut));
  window.edit->selection = true;
  EXPECT_TRUE(entry->Qry_EditCmdEnabled(Commands::kEditCopy));
  EXPECT_TRUE(entry->Qry_EditCmdEnabled(Commands::kEditCut));
  // The services are shared by the whole program, so the ones found here are put back after the
  // Paste checks.
  const ClipboardServices before = GetClipboardServices();
  ClipboardServices clipboard;
  clipboard.hasText = [] { return true; };
  SetClipboardServices(clipboard);
  EXPECT_TRUE(entry->Qry_EditCmdEnabled(Commands::kEditPaste));
  clipboard.hasText = [] { return false; };
  SetClipboardServices(clipboard);
  EXPECT_FALSE(entry->Qry_EditCmdEnabled(Commands::kEditPaste));
  SetClipboardServices(before);
  EXPECT_FALSE(entry->Qry_EditCmdEnabled(57636)) << "other commands";
  fiCBox& box = AddKind<fiCBox>(cfRect(SRect(0, 100, 200, 0)), "Box", "");
  EXPECT_FALSE(EntryOf<feCheckbox>(box)->Qry_EditCmdEnabled(Commands::kEditCopy));
}

TEST_F(EntryItemsTest, TheTransparentButtonOpensTheViewportsDrawingOrTheRichTextsPage)
{
  fiDrView& viewport = AddKind<fiDrView>(cfRect(SRect(0, 100, 200, 0)), "View");
  fiRichText& rich = AddKind<fiRichText>(cfRect(SRect(0, 100, 200, 0)), "Notes");
  formItem& plain = AddItem("Plain");
  // Builds the entry item directly for any form item, even a plain one that would get none from
  // the layer. What can be opened must therefore be decided from the form item behind it.
  auto entryOf = [this](formItem& item) {
    auto entry = std::make_unique<feViewport>(item.Qry_Bounds(), item.GetName(), layer->Qry_Id(), item.Qry_Id());
    entry->Bind(&window, 0);
    return entry;
  };
  EXPECT_FALSE(Qry_OpenTarget(*entryOf(viewport))) << "a viewport that shows no drawing";
  kWrkBk workbook;
  workbook.Exec_AppendDrawing(
      std::make_unique<kDrawing>("Scene 1", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)));
  // The linked drawing is found by its name in the workbook, so the context must know the workbook
  // before the link is followed.
  context.SetDocument(&document, &workbook, &drawing);
  viewport.SetProperty(formItem::kPropLinkScene, "Scene 1");
  const std::optional<OpenTarget> drawingTarget = Qry_OpenTarget(*entryOf(viewport));
  ASSERT_TRUE(drawingTarget);
  EXPECT_EQ(drawingTarget->kind, form_entry::kOpenDrawing);
  EXPECT_EQ(drawingTarget->text, "Scene 1");
  const std::optional<OpenTarget> richTarget = Qry_OpenTarget(*entryOf(rich));
  ASSERT_TRUE(richTarget);
  EXPECT_EQ(richTarget->kind, form_entry::kOpenRichText);
  EXPECT_EQ(richTarget->text, std::to_string(rich.Qry_Id()) + ";Notes;7;Form");
  EXPECT_FALSE(Qry_OpenTarget(*entryOf(plain)));

  // The frame owns the posted text.
  std::vector<std::string> opened;
  // The text travels as a pointer in the message's last parameter. Wrapping it in a unique_ptr
  // frees it when the handler ends, so the text is copied into the list first.
  QueuedMessageTarget frame([&opened](UINT msg, WPARAM kind, LPARAM text) {
    std::unique_ptr<std::string> owned(reinterpret_cast<std::string*>(text));
    EXPECT_EQ(msg, Messages::kOpenPage);
    EXPECT_EQ(kind, form_entry::kOpenRichText);
    opened.push_back(*owned);
  });
  EXPECT_TRUE(PostOpenTarget(frame.Id(), *richTarget));
  // Posting only queues the message. The handler runs here, and the list of opened texts is empty
  // until then.
  frame.Pump();
  EXPECT_EQ(opened, (std::vector<std::string>{richTarget->text}));
  EXPECT_FALSE(PostOpenTarget(0, *richTarget)) << "a gone frame leaves the text with the sender, who frees it";
}

}  // namespace entry_items_test
