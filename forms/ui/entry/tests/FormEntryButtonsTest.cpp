// The form entry window's command buttons under the toolkit: a GPS reading started by its message
// fills the button's destinations, the calendar's pick fills the date destinations, and the date and
// time dialog opens at the stored value and fills the destinations with the value chosen, and test
// values sent to the frame's windows reach the focused item.
#include "afx/MessageTarget.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/commands/WindowMessages.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/buttons/GpsReading.h"
#include "forms/buttons/fiBtn.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feItem.h"
#include "forms/items/fiText.h"
#include "forms/startup/FormServices.h"
#include "forms/tests/ReceiverOnCom5.h"
#include "forms/ui/controls/kFormCtrlMonthCal.h"
#include "forms/ui/dialogs/CDlgDateTime.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "geometry/figures/closed/cfRect.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"
#include "wx/tests/ModalDialogScript.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/frame.h>
#include <wx/timectrl.h>

namespace form_entry_buttons_test {

using DateDialogUser = ModalDialogScript<CDlgDateTime>;

// Initialised at namespace scope, so the environment is registered before main runs the tests.
// GoogleTest owns and deletes the object; the pointer exists only to make the call happen.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// Holds a shown frame with the entry window as its child. A test fills a page through Page or
// BindCasebookForm, posts messages to the window's target, pumps the event loop until the effect
// shows, then reads it back with Text or Value.
class FormEntryButtonsTest : public ::testing::Test {
protected:
  FormEntryButtonsTest()
  {
    RegisterShapeCmdKinds();
    InstallFormServices();
    frame->Show();
    // A plain pointer, because the parent frame deletes its child windows; deleting it here as
    // well would free it twice.
    window = new kWndFormEntry;
    window->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    drawing.SetId(7);
    layer = drawing.Exec_AddLayer("Form Entry");
  }
  ~FormEntryButtonsTest() override
  {
    // Destroy only queues a top-level window for deletion. The events are dispatched here, while
    // the drawing and the casebook still exist, since those members go after this body and the
    // window may be bound to them.
    frame->Destroy();
    DispatchPendingEvents();
    SetFormRowServices({});
  }
  // The button first, then one text box per name.
  void Page(int action, const std::map<WORD, std::string>& destinations, const std::vector<std::string>& names)
  {
    auto button = std::make_unique<fiBtn>(cfRect(SRect(0, 1000, 1000, 800)), "Go");
    button->SetPropertyInt(fiBtn::kPropAction, action);
    // Destinations are given by item name, so a name used here must also be in names for a box to
    // receive the value. The boxes may be added later than the button because binding comes last.
    for (const auto& [number, name] : destinations)
      button->SetProperty(number, name);
    layer->Exec_AddShape(std::move(button), false);
    // Y grows upwards: the button spans 1000 to 800, the first box 700 to 600 and the second 550
    // to 450, which leaves a gap of 50 between boxes.
    std::int32_t top = 700;
    for (const std::string& name : names) {
      auto text = std::make_unique<fiText>(cfRect(SRect(0, top, 1000, top - 100)), name);
      layer->Exec_AddShape(std::move(text), false);
      top -= 150;
    }
    // Bound only once the shapes are in, because the entry items are made at binding, and not
    // read-only, because such a page gets none.
    window->BindPage(drawing, false);
  }
  // Shows a casebook's own form holding the items.
  void BindCasebookForm(std::vector<std::unique_ptr<formItem>> made)
  {
    auto book = std::make_unique<kWrkBk>();
    auto page = std::make_unique<kDrawing>("Form", drawing.Qry_Scale());
    kLayer* entry = page->Exec_AddLayer("Form Entry");
    for (std::unique_ptr<formItem>& item : made)
      entry->Exec_AddShape(std::move(item), false);
    // The window finds the page by this id, so it is taken from the drawing after the workbook has
    // appended it.
    const std::uint32_t id = book->Exec_AppendDrawing(std::move(page))->Qry_Id();
    // The fixture keeps the casebook because the window holds only a plain pointer to it. A second
    // call would free the first casebook while it is still bound unless ClearFormDrawing ran
    // before.
    casebook = std::make_unique<CCasebookDoc>(std::move(book));
    casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    window->SetFormDrawing(casebook.get(), "", id, true, 0);
  }
  // The text the entry item of that name holds: what the window gave it and it sent to its item.
  std::string Text(const std::string& name) const
  {
    // The first item with the name wins. A missing item gives "(none)", which differs from an item
    // whose text is empty.
    for (int index = 0; index < window->Items().Qry_Count(); ++index)
      if (const feItem* item = window->Items().Qry_Item(index); item->GetName() == name)
        return item->GetText();
    return "(none)";
  }

  // The value of the form's item of that name as the window's page holds it now.
  std::string Value(const std::string& name) const
  {
    // The item is found by its name property, but GetName on the shape answers its text: looking
    // up "First" can give "First-T4-...". On the entry items in Text, GetName is the name itself.
    const kShape* item =
        window->Qry_Drawing()->Qry_FormItemByProperty(formItem::GetThisClass(), formItem::kPropName, name);
    return item != nullptr ? item->GetName() : std::string("(none)");
  }

  // Declared first, so it is in place before the frame and window are made and is removed after
  // the other members.
  TempProfile profile;
  std::unique_ptr<CCasebookDoc> casebook;
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "form", wxDefaultPosition, wxSize(420, 340));
  kWndFormEntry* window = nullptr;
  kDrawing drawing{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* layer = nullptr;
};

TEST_F(FormEntryButtonsTest, AGpsReadingFillsTheButtonsDestinations)
{
  // The sentence carries degrees and minutes run together: 4808.150,N is 48 degrees 8.150 minutes
  // north, and 01135.430,W is 11 degrees 35.430 minutes west.
  const ReceiverOnCom5 receiver("$GPRMC,1,A,4808.150,N,01135.430,W,0,0,010119,,\r\n");
  Page(fiBtn::kGpsTargets,
       {{fiBtn::kPropDestGpsLat, "Lat"}, {fiBtn::kPropDestGpsLong, "Long"}, {fiBtn::kPropDestGpsMgrs, "Grid"}},
       {"Lat", "Long", "Grid"});
  // The button gets an entry item too, hence four with the three boxes. The wait below relies on
  // this: a missing "Grid" would read "(none)", which is not empty, and end it at once.
  ASSERT_EQ(window->Items().Qry_Count(), 4);
  ASSERT_TRUE(PostMessage(window->Qry_MessageTarget(), Messages::kStartReading, 0, 0));
  ASSERT_TRUE(DispatchUntil([&] { return !Text("Grid").empty(); }));
  // The literal is split after the degree sign because a hex escape takes all hex digits that
  // follow; joined, \xB0 would swallow the 8.
  EXPECT_EQ(Text("Lat"),
            "48\xC2\xB0"
            "8.150 N");
  EXPECT_EQ(Text("Long"),
            "11\xC2\xB0"
            "35.430 W");
  // The default of 0 is returned when nothing is stored, so 5 shows that the reading left its port
  // in the profile.
  EXPECT_EQ(IniReadInt("GPS", "DynaPort", 0), 5);
}

TEST_F(FormEntryButtonsTest, TheCalendarsPickFillsTheDateDestinationsAndHides)
{
  Page(fiBtn::kPickDate, {{fiBtn::kPropDestDateFull, "Full"}, {fiBtn::kPropDestDateY, "Year"}}, {"Full", "Year"});
  // The lParam packs two words, 20 in the high one and 30 in the low one, which makes 1310750.
  ASSERT_TRUE(PostMessage(window->Qry_MessageTarget(), 1784, 0, (20 << 16) | 30));
  auto* calendar = dynamic_cast<kFormCtrlMonthCal*>(window->Qry_MonthCalendar());
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(DispatchUntil([&] { return calendar->IsShown(); }));
  // ProcessEvent runs the handlers before it returns, so the checks below need no pumping. Day 3
  // and month 5 differ, so swapped fields in "05/03/2019" would show.
  wxCalendarEvent picked(calendar, wxDateTime(3, wxDateTime::May, 2019), wxEVT_CALENDAR_SEL_CHANGED);
  calendar->GetEventHandler()->ProcessEvent(picked);
  EXPECT_EQ(Text("Full"), "05/03/2019");
  EXPECT_EQ(Text("Year"), "2019");
  EXPECT_FALSE(calendar->IsShown());
}

TEST_F(FormEntryButtonsTest, TheDateDialogOpensAtTheStoredValueAndItsOkFillsTheDestinations)
{
  // The dialog's button, then the full-date and time destinations.
  auto made = std::make_unique<fiBtn>(cfRect(SRect(0, 1000, 1000, 800)), "Go");
  made->SetPropertyInt(fiBtn::kPropAction, fiBtn::kDateTimeDialog);
  made->SetProperty(fiBtn::kPropDestDateFull, "Full");
  made->SetProperty(fiBtn::kPropDestTime, "Time");
  made->SetProperty(fiBtn::kPropDateTime, "02-Feb-2020 08:00:00");
  // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
  // reference still reaches the button once the form owns it.
  fiBtn& button = *made;
  std::vector<std::unique_ptr<formItem>> form;
  form.push_back(std::move(made));
  form.push_back(std::make_unique<fiText>(cfRect(SRect(0, 700, 1000, 600)), "Full"));
  form.push_back(std::make_unique<fiText>(cfRect(SRect(0, 550, 1000, 450)), "Time"));
  BindCasebookForm(std::move(form));
  ASSERT_EQ(window->Items().Qry_Count(), 3);

  wxDateTime opened;
  wxDateTime openedTime;
  // The script has to exist before the message is posted, because the modal dialog runs its own
  // loop and nothing in the test body could answer it then. The first step reads and changes the
  // values, the second presses OK.
  const DateDialogUser user({
      [&](CDlgDateTime& dialog) {
        auto* calendar = dynamic_cast<wxCalendarCtrl*>(dialog.FindWindow(CDlgDateTime::kCalendar));
        auto* time = dynamic_cast<wxTimePickerCtrl*>(dialog.FindWindow(CDlgDateTime::kTime));
        ASSERT_TRUE(calendar != nullptr && time != nullptr);
        opened = calendar->GetDate();
        openedTime = time->GetValue();
        // A click on a day selects it; the time is typed.
        const wxDateTime day(3, wxDateTime::May, 2019);
        // SetDate sends no selection event, so the event a real click would cause is made by hand
        // below.
        calendar->SetDate(day);
        wxCalendarEvent picked(calendar, day, wxEVT_CALENDAR_SEL_CHANGED);
        calendar->GetEventHandler()->ProcessEvent(picked);
        time->SetTime(14, 30, 0);
      },
      [](CDlgDateTime& dialog) {
        wxWindow* ok = dialog.FindWindow(wxID_OK);
        ASSERT_NE(ok, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
      },
  });
  ASSERT_TRUE(PostMessage(window->Qry_MessageTarget(), 1786, 0, 0));
  // Both conditions are needed: the last step may count as played while the dialog is still
  // closing, before its values reach the items.
  ASSERT_TRUE(DispatchUntil([&] { return user.StepsPlayed() == 2 && DateDialogUser::Showing() == nullptr; }));
  EXPECT_EQ(opened.FormatISODate(), "2020-02-02") << "the stored value";
  EXPECT_EQ(openedTime.Format("%H:%M:%S"), "08:00:00");
  EXPECT_EQ(Text("Full"), "03-May-2019 14:30:00");
  EXPECT_EQ(Text("Time"), "14:30");
  EXPECT_EQ(button.Qry_Property(fiBtn::kPropDateTime), "03-May-2019 14:30:00") << "the casebook keeps the value";
  window->ClearFormDrawing();
}

TEST_F(FormEntryButtonsTest, TestValuesSentToTheFramesWindowsFillTheFocusedItemAndEnterTheNext)
{
  std::vector<std::unique_ptr<formItem>> form;
  // Only the first entry spells out its type; the list's element type is deduced from it, and the
  // other braces convert to it.
  for (const auto& [name, allowed] : {std::pair<const char*, int>{"Skipped", 3}, {"First", 0}, {"Second", 3}}) {
    // The size of the list before the push places the item: tops at 1000, 800 and 600, boxes 100
    // high.
    const auto top = static_cast<std::int32_t>(1000 - 200 * form.size());
    auto item = std::make_unique<fiText>(cfRect(SRect(0, top, 1000, top - 100)), name);
    item->Exec_SetTextValue("");
    item->SetPropertyInt(fiText::kPropTextAllowed, allowed);
    form.push_back(std::move(item));
  }
  BindCasebookForm(std::move(form));
  ASSERT_EQ(window->Items().Qry_Count(), 3);
  // Index 1 is "First", since the items follow the order they were added in; "Skipped" at 0 lies
  // before the starting point.
  ASSERT_TRUE(PostMessage(window->Qry_MessageTarget(), Messages::kEnterItem, 1, 0));
  ASSERT_TRUE(DispatchUntil([&] { return window->Items().Qry_FocusIndex() == 1; }));

  // What the console's "testdata4" sends to the frame's windows: the focused item gets its test value
  // and the next item is entered.
  SendMessageToDescendants(*frame, 1835, 0, 4);
  // Focus on index 2 means "First" has been left, so its text can be read from the page rather
  // than from the edit control.
  ASSERT_TRUE(DispatchUntil([&] { return window->Items().Qry_FocusIndex() == 2; }));
  // rfind with position 0 matches only at the start, so this tests the prefix and leaves the rest
  // of the generated value open.
  EXPECT_EQ(Value("First").rfind("First-T4-", 0), 0u) << Value("First");
  EXPECT_EQ(Value("Skipped"), "") << "the items before the focused one are left";
  window->ClearFormDrawing();
}

TEST_F(FormEntryButtonsTest, TestValuesFillEveryItemAndNoLateLeaveEmptiesOne)
{
  std::vector<std::unique_ptr<formItem>> form;
  for (const char* name : {"First", "Second", "Third"}) {
    const auto top = static_cast<std::int32_t>(1000 - 200 * form.size());
    auto item = std::make_unique<fiText>(cfRect(SRect(0, top, 1000, top - 100)), name);
    item->Exec_SetTextValue("");
    form.push_back(std::move(item));
  }
  BindCasebookForm(std::move(form));
  // Declared before the target whose callback fills it by reference, so it outlives that callback.
  std::vector<PostedMessage> toFrame;
  QueuedMessageTarget frameTarget([&](UINT msg, WPARAM wParam, LPARAM lParam) {
    toFrame.push_back({msg, wParam, lParam});
  });
  window->SetFrameTarget(frameTarget.Id());
  ASSERT_TRUE(PostMessage(window->Qry_MessageTarget(), Messages::kEnterItem, 0, 0));
  ASSERT_TRUE(DispatchUntil([&] { return window->Items().Qry_FocusIndex() == 0; }));

  // The chain ends past the last item by asking the frame for the next form; whatever the window
  // still has queued then runs too.
  ASSERT_TRUE(PostMessage(window->Qry_MessageTarget(), 1835, 0, 4));
  // Messages to the stand-alone frame target wait in its own queue, so the condition pumps it on
  // each check.
  ASSERT_TRUE(DispatchUntil([&] {
    frameTarget.Pump();
    return !toFrame.empty();
  }));
  // The condition is never true, so this runs for the full 300 milliseconds and its result is
  // ignored. A leave message still queued gets its chance to overwrite a value before the checks.
  DispatchUntil([] { return false; }, std::chrono::milliseconds(300));
  // The high word is the 4 that was posted as lParam and the low word is the message number 1835,
  // together 263979.
  EXPECT_EQ(toFrame.front().lParam, 4 * 65536 + 1835);
  for (const char* name : {"First", "Second", "Third"})
    EXPECT_EQ(Value(name).rfind(std::string(name) + "-T4-", 0), 0u) << name << ": " << Value(name);
  // The items are left and freed while the casebook and the local frame target still exist.
  window->ClearFormDrawing();
}

}  // namespace form_entry_buttons_test
