// The map options page as the sheet makes it, hosted alone: its tabs and run-time controls, their
// tool tips, the service list, the questions asked when it is left and the tab control's messages.

#include "attributes/ui/options/CMapLayerPage.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/NeverAddedPageHarness.h"
#include "core/commands/WindowMessages.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "core/transfers/MapLayerSettings.h"
#include "tests/support/BuiltEnglishStrings.h"
#include "tests/support/MessageBoxRecorder.h"
#include "ui/controls/CSetColorStatic.h"
#include "ui/controls/kMapOptionsTabCtrl.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <optional>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

namespace {

// Ending shared by the questions the page asks; the tests add it to the specific text and compare
// the whole message.
constexpr char kResolve[] = "\nWould you like to resolve this?";

// Hosts the page and works its controls by number. Saved settings that a test relies on are
// written before Open, since the page may already act on them while it is being hosted.
class MapLayerPageWindowTest : public NeverAddedPagesTest {
protected:
  void SetUp() override { ASSERT_TRUE(m_english.Opened()); }

  // The page hosted with message boxes answered `answer`.
  CMapLayerPage& Open(int answer = IDNO)
  {
    // The recorder has to exist before the page is hosted, because a question can come up during
    // creation. A second call replaces the recorder, so the list of shown boxes starts empty
    // again.
    m_boxes.emplace(answer);
    return Host<CMapLayerPage>(kMapLayerPageId);
  }
  // The search starts at the tab control and so also finds controls on tabs that are hidden at the
  // moment. An unknown number gives null.
  wxWindow* Control(CMapLayerPage& page, int control) { return page.TabControl()->FindWindow(control); }
  void TypeInto(CMapLayerPage& page, int control, const char* text)
  {
    auto* edit = dynamic_cast<wxTextCtrl*>(Control(page, control));
    // A fatal assertion leaves only this helper; the calling test goes on and reports its own
    // failures as well.
    ASSERT_NE(edit, nullptr) << control;
    // SetValue also sends the text event, so the page hears of the change as it would from typing.
    edit->SetValue(wxString::FromUTF8(text));
  }
  // Chooses the item of a list as the user would: the selection, then its notification.
  void Choose(CMapLayerPage& page, int control, const char* item)
  {
    auto* list = dynamic_cast<wxChoice*>(Control(page, control));
    ASSERT_NE(list, nullptr) << control;
    list->SetStringSelection(wxString::FromUTF8(item));
    // wxChoice sends no event when code changes its selection, so without this one the page would
    // keep working with the previous item.
    wxCommandEvent event(wxEVT_CHOICE, control);
    event.SetEventObject(list);
    list->ProcessWindowEvent(event);
  }
  std::string EditText(CMapLayerPage& page, int control)
  {
    auto* edit = dynamic_cast<wxTextCtrl*>(Control(page, control));
    // A missing control yields a text no field holds, so it cannot pass for an empty edit.
    return edit != nullptr ? edit->GetValue().utf8_string() : "<no edit>";
  }
  // Sends a message of the tab control to the page and lets it run.
  void Post(CMapLayerPage& page, UINT message, WPARAM wParam, LPARAM lParam = 0)
  {
    // The queue takes ownership of the event, hence the bare new. Running the pending events at
    // once lets the caller check the effect on its next line.
    wxQueueEvent(page.GetWindow()->GetEventHandler(), new MessageEvent(message, wParam, lParam));
    DispatchPendingEvents();
  }

  TempGlobals m_globals;
  BuiltEnglishStrings m_english;
  // Empty until Open, because the answer is chosen by each test.
  std::optional<MessageBoxRecorder> m_boxes;
};

TEST_F(MapLayerPageWindowTest, TheSheetMakesThePageWithItsTabsControlsAndToolTips)
{
  CMapLayerPage& page = Open();
  kMapOptionsTabCtrl* tabs = page.TabControl();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(page.FindControl(CMapLayerPage::kTabControlId), tabs);
  EXPECT_EQ(tabs->GetItemCount(), 4);
  EXPECT_EQ(tabs->GetCurSel(), 0);

  const struct {
    int control;
    // Used only to tell the first tab from the others: controls with 0 must be visible at the
    // start, the rest hidden.
    int tab;
    const char* kind;
    int width;  // 0: the control's own
  } controls[] = {
      {2, 0, "list", 270},  {4, 0, "edit", 270},  {6, 0, "edit", 270},  {7, 0, "button", 0}, {13, 1, "edit", 250},
      {17, 1, "edit", 30},  {19, 1, "edit", 30},  {22, 2, "edit", 270}, {38, 2, "list", 80}, {23, 2, "button", 0},
      {25, 2, "list", 270}, {36, 2, "list", 270}, {31, 2, "edit", 80},  {33, 2, "edit", 80}, {29, 2, "edit", 270},
      {27, 2, "list", 270}, {40, 3, "edit", 270}, {42, 3, "edit", 250}, {44, 3, "edit", 30}, {46, 3, "edit", 30},
  };
  for (const auto& c : controls) {
    wxWindow* window = Control(page, c.control);
    ASSERT_NE(window, nullptr) << c.control;
    // The kind is found by trying the wx classes in turn, so a control of another class is
    // reported as "other" next to its number.
    const std::string kind = dynamic_cast<wxChoice*>(window) != nullptr     ? "list"
                             : dynamic_cast<wxTextCtrl*>(window) != nullptr ? "edit"
                             : dynamic_cast<wxButton*>(window) != nullptr   ? "button"
                                                                            : "other";
    EXPECT_EQ(kind, c.kind) << c.control;
    if (c.width != 0) {
      EXPECT_EQ(window->GetSize().x, c.width) << c.control;
    }
    // Only the first tab's controls show at first.
    EXPECT_EQ(window->IsShown(), c.tab == 0) << c.control;
  }
  // The zoom fields of the WMS tab share a row; the version list's button sits beside it.
  EXPECT_EQ(Control(page, 31)->GetPosition().y, Control(page, 33)->GetPosition().y);
  // The left edge of the button must lie beyond the right edge of the version list, which rules
  // out an overlap.
  EXPECT_GT(Control(page, 23)->GetPosition().x, Control(page, 38)->GetRect().GetRight());
  EXPECT_EQ(dynamic_cast<wxButton*>(Control(page, 23))->GetLabel(), "Get Capabilities");
  EXPECT_EQ(dynamic_cast<wxStaticBox*>(Control(page, 8))->GetLabel(), "Select Map Service");

  // Changing the tab must both show the new controls and hide the old ones, so one of each is
  // checked.
  tabs->SelectPage(2);
  EXPECT_TRUE(Control(page, 22)->IsShown());
  EXPECT_FALSE(Control(page, 2)->IsShown());

  // Group boxes have tips as well as fields, such as control 8. The last row makes sure that a
  // control without a tip stays without one.
  const struct {
    int control;
    const char* tip;
  } tips[] = {
      {6, "Enter assigned Geocode Key"},
      {4, "Query section must contain an {ADDRESS} placeholder: eg. /find?text={ADDRESS}"},
      {8, "Choose map service then select corresponding tab to configure service."},
      {15, "Displayed in the bottom right corner of the map to describe the layer data."},
      {44, "Minimum zoom number for the map server."},
      {33, "Maximum zoom number for the map server."},
      {27, "Server supported image format.  Default is \"image/png\""},
      {36, "Select Coordinate System"},
      {40, "Enter the URL for your preferred ESRI map server."},
      {2, ""},
  };
  for (const auto& t : tips)
    EXPECT_EQ(Control(page, t.control)->GetToolTipText().utf8_string(), t.tip) << t.control;

  // TMS is checked at creation; the versions are offered.
  EXPECT_TRUE(dynamic_cast<wxRadioButton*>(Control(page, 9))->GetValue());
  EXPECT_FALSE(dynamic_cast<wxRadioButton*>(Control(page, 11))->GetValue());
  auto* versions = dynamic_cast<wxChoice*>(Control(page, 38));
  // Stops here on a wrong count, since the items are read by index below.
  ASSERT_EQ(versions->GetCount(), 2u);
  EXPECT_EQ(versions->GetString(0), "1.3.0");
  EXPECT_EQ(versions->GetString(1), "1.1.1");
  EXPECT_TRUE(m_boxes->shown.empty());
}

TEST_F(MapLayerPageWindowTest, SwitchingServicesKeepsEachKeyAndOffersTheCustomServerOnlyToEsri)
{
  IniWriteString(map_settings::kGlobalSection, "GeoCodeProvider0", "Bing");
  IniWriteString(map_settings::kGlobalSection, "GeoCodeProvider2", "ESRI");
  IniWriteString(map_settings::kGlobalSection, map_settings::kGeoCodeServiceProvider, "Bing");
  CMapLayerPage& page = Open();
  auto* label = dynamic_cast<CSetColorStatic*>(Control(page, 3));
  ASSERT_NE(label, nullptr);
  // Grey label and disabled field go together: with Bing saved as the provider, the custom server
  // in control 4 cannot be edited.
  EXPECT_EQ(label->Qry_Text(), wxColour(192, 192, 192));
  EXPECT_FALSE(Control(page, 4)->IsEnabled());

  Choose(page, 2, "Bing");
  TypeInto(page, 6, "bing-key");
  Choose(page, 2, "ESRI");
  // No key has been entered for ESRI yet, so the field must empty instead of carrying over the one
  // typed for Bing.
  EXPECT_EQ(EditText(page, 6), "");
  EXPECT_EQ(label->Qry_Text(), *wxBLACK);
  EXPECT_TRUE(Control(page, 4)->IsEnabled());
  TypeInto(page, 6, "esri-key");

  // Going back and forth once more shows that each key was put away at the moment of switching,
  // without any save in between.
  Choose(page, 2, "Bing");
  EXPECT_EQ(EditText(page, 6), "bing-key");
  EXPECT_EQ(label->Qry_Text(), wxColour(192, 192, 192));
  EXPECT_FALSE(Control(page, 4)->IsEnabled());
  Choose(page, 2, "ESRI");
  EXPECT_EQ(EditText(page, 6), "esri-key");
}

TEST_F(MapLayerPageWindowTest, LeavingWithAFieldToCorrectAsksAndYesShowsTheField)
{
  const struct {
    const char* name;
    int answer;
    bool left;
  } cases[] = {{"yes keeps the page", IDYES, false}, {"no lets it go", IDNO, true}};
  for (const auto& c : cases) {
    CMapLayerPage& page = Open(c.answer);
    // With a template present the zoom limits count. Only the maximum is filled in, so the
    // question is about the minimum, control 17.
    TypeInto(page, 13, "https://tiles.example/{z}/{x}/{y}.png");
    TypeInto(page, 19, "18");
    // Reset first, so that wxID_OK afterwards can only come from this press of OK.
    m_dialog->SetReturnCode(0);
    m_dialog->PressOk();
    ASSERT_EQ(m_boxes->Texts().size(), 1u) << c.name;
    EXPECT_EQ(m_boxes->Texts()[0], std::string("Zoom Min field is required.") + kResolve) << c.name;
    EXPECT_EQ(m_dialog->GetReturnCode() == wxID_OK, c.left) << c.name;
    if (!c.left) {
      EXPECT_EQ(page.TabControl()->Qry_CurrentPage(), 1) << c.name;
      EXPECT_TRUE(Control(page, 17)->IsShown()) << c.name;
      // Focus may arrive late, so events are run for up to two seconds. No focus at all is
      // accepted too, as a run whose window is not active has none to compare.
      const bool focused =
          DispatchUntil([&] { return wxWindow::FindFocus() == Control(page, 17); }, std::chrono::seconds(2)) ||
          wxWindow::FindFocus() == nullptr;
      EXPECT_TRUE(focused) << c.name;
    }
    // Each case needs a fresh dialog. The pointer is cleared so that nothing later uses the
    // deleted one, and the remaining events are run before the next page opens.
    delete m_dialog;
    m_dialog = nullptr;
    DispatchPendingEvents();
  }
}

TEST_F(MapLayerPageWindowTest, AnEmptyTmsTemplateLeavesWhateverTheZoomsHold)
{
  // Yes would keep the page open if anything were asked, so the OK result below also proves that
  // the invalid minimum of -1 raised no question.
  CMapLayerPage& page = Open(IDYES);
  TypeInto(page, 17, "-1");
  m_dialog->SetReturnCode(0);
  m_dialog->PressOk();
  EXPECT_EQ(m_dialog->GetReturnCode(), wxID_OK);
  EXPECT_TRUE(m_boxes->shown.empty());
}

TEST_F(MapLayerPageWindowTest, TheWmsHintAnsweredYesOpensTheWmsTabAtGetCapabilities)
{
  // A saved WMS server is enough to bring up the hint while the page is being created, so the box
  // is already recorded when Open returns.
  IniWriteString(map_settings::kLayerSection, map_settings::kWmsServerURL, "http://127.0.0.1:9/wms");
  CMapLayerPage& page = Open(IDYES);
  ASSERT_EQ(m_boxes->Texts().size(), 1u);
  EXPECT_EQ(m_boxes->Texts()[0], std::string("Update The WMS settings by pressing the \"Get Capabilities\" button on "
                                             "the \"WMS\" tab") +
                                     kResolve);
  EXPECT_EQ(page.TabControl()->Qry_CurrentPage(), 2);
  EXPECT_TRUE(Control(page, 23)->IsShown());
}

TEST_F(MapLayerPageWindowTest, TheTabControlsMessagesReachThePagesRules)
{
  // A provider name from the settings is offered in the list even if the page has no service for
  // it, which is what leads to the message below.
  IniWriteString(map_settings::kGlobalSection, "GeoCodeProvider1", "Nowhere");
  IniWriteString(map_settings::kGlobalSection, map_settings::kGeoCodeServiceProvider, "Nowhere");
  CMapLayerPage& page = Open();
  Choose(page, 2, "Nowhere");
  // The key button asks the chosen service, which is not one the page knows.
  Post(page, Messages::kTabButtonPressed, 7);
  EXPECT_EQ(m_boxes->Texts(), std::vector<std::string>{"Unrecognized Geocode service."});
  // Other buttons do nothing.
  Post(page, Messages::kTabButtonPressed, 9);
  EXPECT_EQ(m_boxes->shown.size(), 1u);
  // A field asked for gets the focus.
  Post(page, Messages::kExplorerFocus, 0, 6);
  EXPECT_TRUE(DispatchUntil([&] { return wxWindow::FindFocus() == Control(page, 6); }, std::chrono::seconds(2)) ||
              wxWindow::FindFocus() == nullptr);
}

}  // namespace
