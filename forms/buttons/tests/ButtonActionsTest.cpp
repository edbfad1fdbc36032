// What a button's press does to the form in the entry window: the calendar's and the dialog's dates,
// the current time, the dialog's first text, remembering and forgetting, the click event.
#include "forms/buttons/ButtonActions.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/RecordingViews.h"
#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/model/AttachmentDrawings.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/FixedUtcClock.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/AttachmentDrawingMakers.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/buttons/fiBtn.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/feBtn.h"
#include "forms/items/fiText.h"
#include "forms/tests/FakeEntryWindow.h"
#include "forms/tests/FormPageFixture.h"
#include "forms/tests/InstalledFormServices.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace button_actions_test {

// An entry item over a form item of the page that records the texts it sends.
class Destination : public feItem {
public:
  // The entry item takes the bounds, name and id of the form item and the id of its layer, so both
  // can be matched by id. This class keeps no reference to the form item.
  Destination(const formItem& item, DWORD layerId)
      : feItem(item.Qry_Bounds(), item.Qry_Property(formItem::kPropName), layerId, item.Qry_Id())
  {}
  // Setting a text just stores it. It reaches "sent" with a final Exec_SendText, so an empty
  // "sent" means that nothing was committed, even if a text was set.
  void SetText(const std::string& text) override { shown = text; }
  void Exec_SendText(bool final) override
  {
    // Sends that are not final leave no trace. Two final sends of the same text add two entries,
    // so the tests' comparisons with one-element lists also catch a repeated send.
    if (final)
      sent.push_back(shown);
  }
  bool Qry_CanFocus() const override { return true; }
  std::string shown;
  std::vector<std::string> sent;
};

// A script manager that records the events it is asked to run.
class RecordingScripts : public FakeScripts {
public:
  std::string Exec_ScriptEvent(int event, std::shared_ptr<kParentResources>, IShape&,
                               const std::string& handler) override
  {
    // The number and the handler's name are joined by a blank: event 5 with handler "OnGo" is
    // recorded as "5 OnGo".
    events.push_back(std::to_string(event) + " " + handler);
    return {};
  }
  std::vector<std::string> events;
};

// A form item that records the prefix of the sample value it was asked for.
class SampledItem : public formItem {
public:
  explicit SampledItem(const std::string& name) : formItem(cfRect(SRect(0, 100, 200, 0)), name) {}
  // No sample value is made here, so the tests see just which items were asked, and with what
  // prefix.
  void Exec_FillSampleData(const std::string& prefix, kParentResources&) override { prefixes.push_back(prefix); }
  std::vector<std::string> prefixes;
};

// The fixture pairs form items on a page with entry items in a fake window. Build makes the pairs,
// a test then calls ButtonActions with an index into the entry items, and the texts sent are read
// back through Sent. Message boxes depend on "display", which a test may change halfway.
class ButtonActionsTest : public FormPageFixture {
protected:
  ButtonActionsTest()
  {
    context.SetDocument(&document, &workbook, &drawing);
    // The query reads "display" at the time of the call, not its value now, so a test that sets it
    // to 0 switches messages off from there on.
    IntSettingQuery previous = SetMessageDisplayQuery([this] { return display; });
    m_restore = [previous] { SetMessageDisplayQuery(previous); };
  }
  // The installed query refers to this object, so the earlier one has to be back in place before
  // the members are destroyed.
  ~ButtonActionsTest() override { m_restore(); }

  // The button at index 0, then one destination item per name (with Format and TextCase).
  fiBtn& Build(int action, const std::map<WORD, std::string>& properties,
               const std::vector<std::tuple<std::string, std::string, int>>& destinations)
  {
    fiBtn& button = AddKind<fiBtn>(cfRect(SRect(0, 100, 200, 0)), "Go");
    button.SetPropertyInt(fiBtn::kPropAction, action);
    for (const auto& [number, text] : properties)
      button.SetProperty(number, text);
    std::vector<std::unique_ptr<feItem>> made;
    // The button's entry item goes in first, which makes its index 0; the destinations follow from
    // 1 in the order given. It carries the ids of the form item, whose properties hold the names
    // of the destinations.
    made.push_back(
        std::make_unique<feBtn>(button.Qry_Bounds(), "Go", layer->Qry_Id(), button.Qry_Id(), 0, action, "", "", ""));
    for (const auto& [name, format, textCase] : destinations) {
      formItem& item = AddItem(name);
      item.SetProperty(formItem::kPropFormat, format);
      item.SetPropertyInt(formItem::kPropTextCase, textCase);
      auto entry = std::make_unique<Destination>(item, layer->Qry_Id());
      // This is a borrowed pointer: the item itself moves into "items" below. It becomes invalid
      // once the entry items are freed or rebuilt.
      built[name] = entry.get();
      made.push_back(std::move(entry));
    }
    items.Exec_BuildEntryItems(std::move(made));
    return button;
  }
  // A name that was not built makes at() throw, so a misspelled name fails the test and does not
  // pass for a destination that got nothing.
  std::vector<std::string> Sent(const std::string& name) { return built.at(name)->sent; }

  // "EST5" is five hours behind UTC and has no daylight saving rule, so the May dates below are
  // shifted by five hours just like the January ones.
  ScopedTimeZone zone{"EST5"};
  FakeDocument document{"Forms.brfs", 7};
  kWrkBk workbook;
  CAppCommon app{ModuleHooks()};
  int display = 1;
  // The window, the entry items and the actions are declared in this order because each is built
  // from the ones before it. They are destroyed in reverse, so the actions never outlive what they
  // refer to.
  FakeEntryWindow window{&drawing, &context};
  FormEntryItems items{window};
  ButtonActions actions{window, items};
  std::map<std::string, Destination*> built;

private:
  // It holds the call that puts the earlier message query back, with that query copied into it.
  std::function<void()> m_restore;
};

TEST_F(ButtonActionsTest, TheCalendarFillsTheDateDestinationsByTheirNamesAsTheyStand)
{
  // The property says "Zulu (gmt)" while the item is called "Zulu". The calendar looks for the
  // whole text as a name, so that item is not found. The item "Month" combines a format with text
  // case 1: "%B" gives "May", which is then upper-cased to "MAY".
  Build(fiBtn::kPickDate,
        {{fiBtn::kPropDestDateFull, "Full"},
         {fiBtn::kPropDestDateM, "Month"},
         {fiBtn::kPropDestDateY, "Year"},
         {fiBtn::kPropDestDateOth1, "Zulu (gmt)"},
         {fiBtn::kPropDestTime, "Time"}},
        {{"Full", "", 0}, {"Month", "%B", 1}, {"Year", "", 0}, {"Zulu", "", 0}, {"Time", "", 0}});
  actions.Exec_FillCalendarDate(0, CivilDateTime{2019, 5, 3, 0, 0, 0});
  // With an empty format the calendar writes the full date as month/day/year. The dialog writes
  // its own date-time text in the same case.
  EXPECT_EQ(Sent("Full"), (std::vector<std::string>{"05/03/2019"}));
  EXPECT_EQ(Sent("Month"), (std::vector<std::string>{"MAY"}));
  EXPECT_EQ(Sent("Year"), (std::vector<std::string>{"2019"}));
  EXPECT_TRUE(Sent("Zulu").empty()) << "the calendar does not read offsets";
  EXPECT_TRUE(Sent("Time").empty()) << "the calendar sets no time";
}

TEST_F(ButtonActionsTest, TheCurrentTimeInTheLocalZone)
{
  // 3 May 2019 19:30:00 UTC is 14:30 five hours behind.
  FixedUtcClock clock(1556911800);
  // The destination has no format of its own, so the expected text also shows the default: hours
  // and minutes on a 24-hour clock.
  Build(fiBtn::kSetTime, {{fiBtn::kPropDestTime, "Time"}}, {{"Time", "", 0}});
  actions.Exec_SetCurrentTime(0);
  EXPECT_EQ(Sent("Time"), (std::vector<std::string>{"14:30"}));
}

TEST_F(ButtonActionsTest, TheDialogsValueGoesToTheDestinationsWithTheirOffsets)
{
  // Three destinations leave the format empty to show the default of their kind, while two set one
  // to make the shifted time visible.
  fiBtn& button =
      Build(fiBtn::kDateTimeDialog,
            {{fiBtn::kPropDestDateFull, "Full"},
             {fiBtn::kPropDestDateD, "Day"},
             {fiBtn::kPropDestDateOth1, "Zulu (gmt)"},
             {fiBtn::kPropDestDateOth2, "Minutes (-0:10)"},
             {fiBtn::kPropDestTime, "Time"}},
            {{"Full", "", 0}, {"Day", "", 0}, {"Zulu", "%H:%M", 0}, {"Minutes", "%EM(%04d)", 0}, {"Time", "", 0}});
  // From 00:20 local time, "(gmt)" adds five hours and gives 05:20. The suffix "(-0:10)" takes ten
  // minutes off and gives 00:10, which is minute 10 of the year and is printed by "%04d" as
  // "0010". The suffixes are cut off before the items are looked up.
  actions.Exec_DialogPicked(0, button_dates::FromCivil(CivilDateTime{2019, 1, 1, 0, 20, 0}));
  EXPECT_EQ(button.Qry_Property(fiBtn::kPropDateTime), "01-Jan-2019 00:20:00") << "a casebook keeps the value";
  EXPECT_EQ(Sent("Full"), (std::vector<std::string>{"01-Jan-2019 00:20:00"}));
  EXPECT_EQ(Sent("Day"), (std::vector<std::string>{"01"}));
  EXPECT_EQ(Sent("Zulu"), (std::vector<std::string>{"05:20"}));
  EXPECT_EQ(Sent("Minutes"), (std::vector<std::string>{"0010"}));
  EXPECT_EQ(Sent("Time"), (std::vector<std::string>{"00:20"}));
}

TEST_F(ButtonActionsTest, OnlyACasebookKeepsTheDialogsValue)
{
  // With property 22 at "6" the document no longer counts as a casebook. The test before leaves
  // that property alone and finds the value kept.
  document.SetDocProperty(22, "6");
  fiBtn& button = Build(fiBtn::kDateTimeDialog, {}, {});
  actions.Exec_DialogPicked(0, button_dates::FromCivil(CivilDateTime{2019, 1, 1, 0, 20, 0}));
  EXPECT_EQ(button.Qry_Property(fiBtn::kPropDateTime), "");
}

TEST_F(ButtonActionsTest, TheDialogOpensAtTheFullDateLessItsOffsetElseTheStoredValue)
{
  fiBtn& button = Build(fiBtn::kDateTimeDialog, {{fiBtn::kPropDestDateFull, "Full (gmt)"}}, {{"Full", "", 0}});
  // The stored value is of another day and year than the full date used below, so the two sources
  // of the initial text cannot be confused.
  button.SetProperty(fiBtn::kPropDateTime, "02-Feb-2020 08:00:00");
  formItem* full = dynamic_cast<formItem*>(layer->Qry_Shapes().Qry_FindByProperty(formItem::kPropName, "Full"));
  ASSERT_NE(full, nullptr);
  // The destination exists and is not empty, but its text cannot be read as a date, so the stored
  // value of the button is used.
  full->SetText(&drawing, PathOf(*full), "not a date");
  EXPECT_EQ(actions.Qry_DialogInitialText(0), "02-Feb-2020 08:00:00");
  // The suffix that adds five hours on the way out is taken off on the way in: 19:30 becomes
  // 14:30. Opening the dialog and accepting its value therefore leaves the destination as it was.
  full->SetText(&drawing, PathOf(*full), "03-May-2019 19:30:00");
  EXPECT_EQ(actions.Qry_DialogInitialText(0), "03-May-2019 14:30:00") << "UTC shown as local time";
}

TEST_F(ButtonActionsTest, RememberingSaysHowManyWithTheLabel)
{
  // The page holds no item besides the button, and the message is still shown. What replaces "%1"
  // is the label of the button, not a number.
  Build(fiBtn::kRememberEntries, {{formItem::kPropLabel, "Officer"}}, {});
  strings.Set(ButtonActions::kSavedText, "%1 items have been saved.");
  MessageBoxRecorder boxes;
  actions.Exec_RememberEntries(0);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Officer items have been saved."}));
}

TEST_F(ButtonActionsTest, ForgettingAsksAndWithoutMessagesDoesNothing)
{
  drawing.SetProperty(formItem::kPropZerurizFormName, "Report");
  Build(fiBtn::kForgetEntries, {}, {});
  // The label in the question comes from this second button. The button that forgets has none of
  // its own, so "Officer" in the expected text shows that the other button on the page was looked
  // up.
  AddKind<fiBtn>(cfRect(SRect(0, 100, 200, 0)), "Keep").SetPropertyInt(fiBtn::kPropAction, 4);
  layer->Qry_Shapes().Qry_FindByProperty(formItem::kPropName, "Keep")->SetProperty(formItem::kPropLabel, "Officer");
  strings.Set(ButtonActions::kEraseEntriesQuestion, "Do you wish to erase your saved \"%1\" items? ");
  {
    MessageBoxRecorder boxes(IDYES);
    EXPECT_TRUE(actions.Exec_ForgetEntries(0));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Do you wish to erase your saved \"Officer\" items? "}));
  }
  {
    // A new recorder in its own block starts with an empty list and its own answer, so the
    // question before does not count here.
    MessageBoxRecorder boxes(IDNO);
    EXPECT_FALSE(actions.Exec_ForgetEntries(0));
  }
  display = 0;
  MessageBoxRecorder boxes(IDYES);
  // The recorder would answer Yes, so the false result comes from the message setting and not from
  // an answer.
  EXPECT_FALSE(actions.Exec_ForgetEntries(0));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonActionsTest, RowGroupsWithoutMessagesSaveNothingAndLoadOnlyWhenNoRowHoldsData)
{
  // The page gets two entry items, the button and "Time", which is the count that the checks below
  // start from.
  Build(fiBtn::kLoadRows, {{formItem::kPropRememberGroup, "Vehicles"}}, {{"Time", "", 0}});
  display = 0;
  MessageBoxRecorder boxes(IDYES);
  actions.Exec_RememberRows(0);
  EXPECT_EQ(items.Qry_Count(), 2) << "saving asks, and without messages the answer is No";
  // A page without dynamic rows has no row holding data: loading goes ahead without a question and
  // the entry items go first.
  EXPECT_TRUE(actions.Exec_LoadRows(0));
  // The entry items are gone now, so the pointers kept in "built" are invalid and Sent must not be
  // called after this point.
  EXPECT_EQ(items.Qry_Count(), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonActionsTest, RowGroupsNeedAGroupName)
{
  // Messages are on in this test and the recorder would say Yes. The missing group name is thus
  // what keeps both calls from asking or loading.
  Build(fiBtn::kLoadRows, {}, {});
  MessageBoxRecorder boxes(IDYES);
  actions.Exec_RememberRows(0);
  EXPECT_FALSE(actions.Exec_LoadRows(0));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonActionsTest, AnIndexThatIsNoButtonDoesNothing)
{
  Build(fiBtn::kSetTime, {{fiBtn::kPropDestTime, "Time"}}, {{"Time", "", 0}});
  // There are two entry items, so 7 lies past the end and -1 before the start. Index 1 in the
  // third call is a real entry item, but a destination and not a button.
  actions.Exec_SetCurrentTime(7);
  actions.Exec_FillCalendarDate(-1, CivilDateTime{2019, 5, 3, 0, 0, 0});
  actions.Exec_DialogPicked(1, button_dates::FromCivil(CivilDateTime{2019, 5, 3, 0, 0, 0}));
  EXPECT_TRUE(Sent("Time").empty());
}

TEST_F(ButtonActionsTest, InsertingTextCopiesTheSourceOrShowsTheDestinationsMessage)
{
  Build(fiBtn::kInsertText,
        {{fiBtn::kPropInsertFrom, "Source"}, {fiBtn::kPropInsertTo, "Target"}, {fiBtn::kPropInsertAt, "Start"}}, {});
  // The two text items are added after Build and have no entry items. The insertion therefore has
  // to find them on the page by the names in the button's properties.
  fiText& source = AddKind<fiText>(cfRect(SRect(0, 100, 200, 0)), "Source");
  fiText& target = AddKind<fiText>(cfRect(SRect(0, 100, 200, 0)), "Target");
  target.Exec_SetTextValue("own");
  strings.Set(5229, "Source item (%1) is empty");
  {
    MessageBoxRecorder boxes;
    actions.Exec_InsertText(0);
    // The "%1" of the message is filled with the name of the source item, not with its text, which
    // is empty here.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Source item (Source) is empty"}));
  }
  source.Exec_SetTextValue("copied");
  MessageBoxRecorder boxes;
  actions.Exec_InsertText(0);
  // The texts are joined by a line break. "own" appears once and without a blank line, so the
  // first press, with the empty source, left the target unchanged.
  EXPECT_EQ(target.GetName(), "copied\r\nown") << "\"Start\" puts the source first";
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ButtonActionsTest, TheClickEventRunsTheButtonsHandler)
{
  auto scripts = std::make_shared<RecordingScripts>();
  document.scripts = scripts;
  fiBtn& button = Build(fiBtn::kClickOnly, {}, {});
  actions.Exec_ClickEvent(0);
  EXPECT_TRUE(scripts->events.empty()) << "no handler, no event";
  // The handler is entered under event number 5 after the entry items were built. The next press
  // finds it, so handlers are read at the time of the press.
  button.Qry_ScriptHandlers()[5] = "OnGo";
  actions.Exec_ClickEvent(0);
  EXPECT_EQ(scripts->events, (std::vector<std::string>{"5 OnGo"}));
}

TEST_F(ButtonActionsTest, TestValuesRunFromTheFocusedItemToTheLastAndOnToTheNextForm)
{
  Build(fiBtn::kSetTime, {}, {});
  // These pointers are borrowed; the page owns the items. They are kept in the order of the entry
  // items, so sampled[0] belongs to index 0.
  std::vector<SampledItem*> sampled;
  std::vector<std::unique_ptr<feItem>> made;
  for (const char* name : {"First", "Second"}) {
    SampledItem& item = AddKind<SampledItem>(name);
    sampled.push_back(&item);
    made.push_back(std::make_unique<Destination>(item, layer->Qry_Id()));
  }
  // This second list takes the place of the one from Build, so index 0 is now "First" and no
  // longer the button.
  items.Exec_BuildEntryItems(std::move(made));
  // Entering an item needs a callback that shows it and returns its rectangle. Nothing is drawn
  // here, so an empty rectangle is enough.
  const auto show = [](feItem&, std::optional<POINT>&) { return RECT{}; };
  ASSERT_TRUE(items.Exec_Enter(0, std::nullopt, show));
  actions.Exec_FillTestValues(3);
  EXPECT_EQ(sampled[0]->prefixes, (std::vector<std::string>{"T3"}));
  // The next steps are posted as messages and arrive when the queue is pumped. One call fills one
  // item, then asks the window to enter item 1 and to go on with the test values.
  window.target.Pump();
  EXPECT_EQ(window.received, (std::vector<WindowMessage>{{Messages::kEnterItem, 1}, {Messages::kTestValues, 0}}));
  // The fake window records the request to enter item 1, and the test carries it out itself.
  ASSERT_TRUE(items.Exec_Enter(1, std::nullopt, show));
  window.target.Pump();
  window.received.clear();
  actions.Exec_FillTestValues(3);
  EXPECT_EQ(sampled[1]->prefixes, (std::vector<std::string>{"T3"}));
  // "Second" is the last item, so the request to go on is sent to the frame and not to the window:
  // a step of one form forward.
  window.frame.Pump();
  EXPECT_EQ(window.frameReceived, (std::vector<WindowMessage>{{Messages::kStepForm, 1}}));
}

TEST_F(ButtonActionsTest, ACustomImageThatCannotBeAttachedStillRemembersItsFolder)
{
  CCasebookDoc casebook;
  context.SetDocument(&casebook, &workbook, &drawing);
  Build(fiBtn::kCustomImage, {{fiBtn::kPropImageTag, "Badge"}}, {});
  const TempFolder folder;
  const std::string tag = actions.Qry_ImageTag(0);
  EXPECT_EQ(tag, "badge") << "the tag is lower-cased";
  // A file the casebook cannot take (here one that is not there) is not attached.
  EXPECT_FALSE(actions.Exec_AttachCustomImage(tag, (folder / "badge.png").string()));
  EXPECT_FALSE(actions.Qry_HasCustomImage(tag));
  // The folder is stored although the attaching failed. The setting's name is "CustomImage_"
  // followed by the lower-cased tag, so "Badge" and "badge" share one folder.
  EXPECT_EQ(IniReadString("Folders", "CustomImage_badge", ""), folder.Path().string());
  actions.Exec_RemoveCustomImage(tag);
  EXPECT_FALSE(actions.Qry_HasCustomImage(tag));
}

// A form item that records the workbook's notifications it hears, with the tag they carry.
class ListeningItem : public formItem {
public:
  ListeningItem() : formItem(cfRect(SRect(0, 100, 200, 0)), "Listener") {}
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    // The separating blank appears only with a tag. Without data but with the tag "badge" the
    // record reads "KEY: badge", and with neither it ends at the colon, as in "RECALC:".
    heard.push_back(key + ":" + data + (resources.text1.empty() ? "" : " " + resources.text1));
  }
  std::vector<std::string> heard;
};

// The window shows the form "Cover" of a casebook's own workbook, with an item that hears the
// workbook's notifications; the casebook is shown in a view whose frame takes the forms inserted.
class CasebookButtonActionsTest : public ButtonActionsTest {
protected:
  CasebookButtonActionsTest()
  {
    auto book = std::make_unique<kWrkBk>();
    auto page = std::make_unique<kDrawing>("Cover", drawing.Qry_Scale());
    // The layer has to exist before it is looked up by this name below, where it becomes the one
    // that receives the test's items.
    page->Exec_AddLayer("Form Entry");
    // The page is moved into the workbook, and the workbook then into the casebook. "form" is a
    // borrowed pointer that stays valid as long as the casebook.
    form = book->Exec_AppendDrawing(std::move(page));
    casebook = std::make_unique<CCasebookDoc>(std::move(book));
    casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    casebook->AddView(&view);
    // From here on AddKind and Build put their items on the casebook's page. The listener is added
    // after this change, since on the fixture's own page it would not hear this workbook.
    layer = form->Qry_Layer("Form Entry");
    window.drawing = form;
    context.SetDocument(casebook.get(), casebook->GetWrkBk(), form);
    listener = &AddKind<ListeningItem>();
  }
  ~CasebookButtonActionsTest() override
  {
    // The entry items go while the casebook's page still exists. The context and the window are
    // then turned back to the fixture's own drawing, as the casebook is destroyed before the base
    // class is.
    items.Exec_FreeEntryItems();
    context.SetDocument(&document, &workbook, &drawing);
    window.drawing = &drawing;
    casebook->RemoveView(&view);
  }

  // The names of the casebook's attachments in order.
  std::vector<std::string> Attachments() const
  {
    std::vector<std::string> names;
    // A casebook may have no attachment collection, and the list is then empty. Property 17 holds
    // the name, which for a custom image is "*" and the tag.
    if (IAttachColl* attachments = casebook->GetAttachColl())
      for (int i = 0; i < attachments->GetCount(); ++i)
        names.push_back(attachments->GetAt(i)->Qry_Property(17));
    return names;
  }

  // The view needs the frame, and the casebook is given the view. Declared in this order, the
  // casebook is destroyed first and the frame last.
  RecordingFrame frame;
  RecordingView view{&frame};
  std::unique_ptr<CCasebookDoc> casebook;
  kDrawing* form = nullptr;
  ListeningItem* listener = nullptr;
};

// The casebook's attachment collection and the drawings of attached files, as start-up installs them.
class InstalledAttachments {
public:
  // The current drawing services are read before the body installs others; read afterwards, the
  // destructor would put the wrong ones back.
  InstalledAttachments() : m_drawings(GetAttachmentDrawingServices())
  {
    InstallAttachColl();
    InstallAttachmentDrawings();
  }
  ~InstalledAttachments() { SetAttachmentDrawingServices(m_drawings); }

private:
  SavedCasebookParts m_parts;
  AttachmentDrawingServices m_drawings;
};

TEST_F(CasebookButtonActionsTest, ACustomImageIsAttachedUnderItsTagAndReplacesTheOneBefore)
{
  const InstalledAttachments installed;
  Build(fiBtn::kCustomImage, {{fiBtn::kPropImageTag, "Badge"}}, {});
  const TempFolder folder;
  // Both images have the file name "badge.png" but lie in different folders. Each file starts with
  // the PNG signature followed by the folder's name, so the contents differ too.
  const auto write = [&folder](const std::string& name) {
    const std::filesystem::path path = folder / name / "badge.png";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n" << name;
    return path.string();
  };
  const std::string tag = actions.Qry_ImageTag(0);
  ASSERT_TRUE(actions.Exec_AttachCustomImage(tag, write("first")));
  ASSERT_TRUE(actions.Exec_AttachCustomImage(tag, write("second")));
  EXPECT_EQ(Attachments(), std::vector<std::string>{"*badge"}) << "the new image replaces the old one";
  EXPECT_TRUE(actions.Qry_HasCustomImage(tag));
  const std::string guid = casebook->GetAttachColl()->GetAt(0)->Qry_Property(60);
  EXPECT_EQ(casebook->GetAttachColl()->GetAt(0)->Qry_Property(8), (folder / "second" / "badge.png").string());
  // Two attachings give two notifications. Replacing the first image is not announced separately
  // as a removal.
  ASSERT_EQ(listener->heard.size(), 2u);
  EXPECT_EQ(listener->heard.back(), "CUSTOM_IMAGE_ATTACHED:" + guid + " badge");
  EXPECT_EQ(IniReadString("Folders", "CustomImage_badge", ""), (folder / "second").string());

  // A file that cannot be attached leaves the image in place.
  EXPECT_FALSE(actions.Exec_AttachCustomImage(tag, (folder / "third" / "badge.png").string()));
  // The same GUID as before shows that the old image was not taken out and attached again when the
  // new file failed.
  EXPECT_EQ(casebook->GetAttachColl()->GetAt(0)->Qry_Property(60), guid);
  EXPECT_EQ(listener->heard.size(), 2u);

  actions.Exec_RemoveCustomImage(tag);
  EXPECT_TRUE(Attachments().empty());
  EXPECT_FALSE(actions.Qry_HasCustomImage(tag));
  EXPECT_EQ(listener->heard.back(), "CUSTOM_IMAGE_ATTACHED: badge") << "removed: no GUID";
  actions.Exec_RemoveCustomImage(tag);
  EXPECT_EQ(listener->heard.size(), 3u) << "nothing to remove, nothing heard";
}

TEST_F(CasebookButtonActionsTest, InsertingFormsPutsTheNamedFormsAfterThePageAndRecalculates)
{
  const TempFolder forms;
  // The loader below ignores the path and returns the fake document, so the content of this file
  // does not matter.
  std::ofstream(forms / "Z.brfs") << "zeruriz";
  auto zeruriz = std::make_shared<FakeDocument>("Z.brfs", 1);
  for (const char* name : {"Witness", "Vehicle"})
    zeruriz->workbook.Add(name).properties = {{82, "1"}};
  ZerurizServices services;
  services.formsFolder = [&forms] { return forms.Path().string(); };
  services.loadZerurizFromFile = [zeruriz](const std::string&, int) { return zeruriz; };
  ZerurizCache zerurizs(services);
  // The source refers to a cache local to this test, so the earlier source must be put back before
  // the test ends.
  const ZerurizListSource previous = SetZerurizListSource([&zerurizs] { return &zerurizs; });
  casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Z.brfs");

  Build(fiBtn::kInsertForms, {{fiBtn::kPropInsertForm, "Witness, Vehicle"}}, {});
  actions.Exec_InsertForms(3);
  EXPECT_TRUE(frame.insertions.empty()) << "no button at that index";
  actions.Exec_InsertForms(0);
  // The second form goes after the first inserted one, not after "Cover" again. The pages thus
  // keep the order of the button's list: Cover, Witness, Vehicle.
  EXPECT_EQ(frame.insertions, (std::vector<std::string>{"Cover < Witness", "Witness < Vehicle"}));
  // Two forms were inserted, but the recalculation is announced once.
  EXPECT_EQ(listener->heard, std::vector<std::string>{"RECALC:"});
  EXPECT_NE(casebook->GetDocFlags() & CCasebookDoc::kFlagCasebookChanged, 0u);
  SetZerurizListSource(previous);
}

// The button's page with two dynamic rows at 700 and 600, each a text field "Weight" of the remember
// group "Cargo"; the work folder is a temporary folder.
class RowGroupButtonActionsTest : public ButtonActionsTest {
protected:
  RowGroupButtonActionsTest()
  {
    drawing.Exec_AddLayer("Form Rows");
    drawing.Exec_AddLayer("Form Lines");
    // The first row reaches from 700 down to 600 and the second from 600 to 500. Each field lies
    // within its row, at 690 to 660 and 590 to 560. The fields share one name and one path, so
    // their position is what differs.
    for (const std::int32_t top : {700, 600}) {
      auto region = std::make_unique<kCfWrap>(SRect(0, top, 1000, top - 100));
      region->SetProperty(formItem::kPropName, "DYNROWCONTENT");
      drawing.Qry_Layer("Form Rows")->Exec_AddShape(std::move(region), false);
      fiText& field = AddKind<fiText>(cfRect(SRect(10, top - 10, 90, top - 40)), "Weight[0]");
      field.SetProperty(formItem::kPropRememberGroup, "Cargo");
      field.SetProperty(kPropXmlPath, "CASE/Cargo/Item[+0]/Weight");
      fields.push_back(&field);
    }
    // The work folder setting points at the temporary folder, so the remembered group is written
    // there as "Cargo.xml".
    IniWriteString("Folders", "AppData", work.Path().string());
    strings.Set(ButtonActions::kEraseRowsQuestion, "Erase %1?");
    strings.Set(ButtonActions::kRememberRowsQuestion, "Remember %1?");
    strings.Set(ButtonActions::kReplaceRowsQuestion, "Replace %1?");
  }
  std::filesystem::path File() const { return work.Path() / "Cargo.xml"; }

  static constexpr WORD kPropXmlPath = 1101;
  const InstalledFormServices services;
  const TempFolder work;
  // Borrowed pointers from top to bottom: fields[0] is in the row at 700, fields[1] in the row at
  // 600.
  std::vector<fiText*> fields;
};

TEST_F(RowGroupButtonActionsTest, RowsHoldingDataAreRememberedAfterYesToTheirQuestion)
{
  Build(fiBtn::kRememberRows, {{formItem::kPropRememberGroup, "Cargo"}}, {});
  ASSERT_NE(drawing.GetFormHelper(), nullptr);
  // The first row stays empty. One row with data is enough for the question about remembering.
  fields[1]->Exec_SetTextValue("30 kg");
  {
    MessageBoxRecorder boxes(IDNO);
    actions.Exec_RememberRows(0);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Remember Cargo?"}) << "a row holds data";
    EXPECT_FALSE(std::filesystem::exists(File()));
  }
  MessageBoxRecorder boxes(IDYES);
  actions.Exec_RememberRows(0);
  ASSERT_TRUE(std::filesystem::exists(File()));
  std::ifstream file(File());
  const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("30 kg"), std::string::npos) << written;

  // With every row empty the question is the erasing one, and Yes forgets the group.
  fields[1]->Exec_SetTextValue("");
  // The recorder with the answer Yes is still in place and already holds the first question, so
  // the check below looks at the last text.
  actions.Exec_RememberRows(0);
  EXPECT_EQ(boxes.Texts().back(), "Erase Cargo?");
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(RowGroupButtonActionsTest, LoadingOverRowsHoldingDataAsksFirst)
{
  Build(fiBtn::kLoadRows, {{formItem::kPropRememberGroup, "Cargo"}}, {});
  fields[0]->Exec_SetTextValue("10 kg");
  {
    MessageBoxRecorder boxes(IDNO);
    EXPECT_FALSE(actions.Exec_LoadRows(0));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Replace Cargo?"});
    // The one entry item is the button itself, as Build was given no destinations.
    EXPECT_EQ(items.Qry_Count(), 1) << "No keeps the page as it is";
    EXPECT_EQ(fields[0]->GetName(), "10 kg");
  }
  MessageBoxRecorder boxes(IDYES);
  // No "Cargo.xml" has been written in this test. After Yes the call still returns true and the
  // entry items are still freed.
  EXPECT_TRUE(actions.Exec_LoadRows(0));
  EXPECT_EQ(items.Qry_Count(), 0) << "the entry items go before the rows are loaded";
}

}  // namespace button_actions_test
