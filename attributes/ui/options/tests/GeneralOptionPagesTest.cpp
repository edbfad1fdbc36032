// The folders, touch screen and editor pages in the sheet: browsing, leaving with a folder that is
// gone, the touch screen switch written at once, and the editor's grip size, grid and unit system.

#include "afx/MessageBox.h"
#include "attributes/ui/optionpages/CFoldersPage.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/OptionPageHarness.h"
#include "core/seams/desktop/FolderPicker.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "profile/ProfileFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>

namespace {

// A folder dialog that answers a fixed folder and records how it was asked.
struct FolderPickerCall {
  std::string title;
  unsigned flags;
  std::string initial;
};

class GeneralOptionPagesTest : public OptionPageHarness {
protected:
  // SetFolderPicker hands back the picker it replaces, which is kept for the destructor. The new
  // one captures this and uses m_calls and m_answer, which are constructed after m_previousPicker,
  // so it must not be called before the constructor's body.
  GeneralOptionPagesTest()
      : m_previousPicker(
            SetFolderPicker([this](void*, const std::string& title, unsigned flags, const std::string& initial) {
              m_calls.push_back({title, flags, initial});
              return m_answer;
            }))
  {
    for (const auto& [number, text] : std::initializer_list<std::pair<UINT, const char*>>{
             {5024, "Select a default save folder"},
             {5023, "Select a default export folder"},
             {40521, "Select preferred folder for PDF documents"},
             {40519, "Select preferred folder for presentations"},
             {40520, "Select a default attachment folder"},
             {141, "Casebook files:"},
             {5606, "These settings specify default folders for saving and exporting files."},
             {40856, "Select a folder location"},
             {40840, "You must restart the application to see the results of the changes to the touch screen."}})
      m_strings.Set(number, text);
  }
  ~GeneralOptionPagesTest() override
  {
    // The installed picker refers to this fixture, so it has to be replaced before the fixture is
    // gone.
    SetFolderPicker(m_previousPicker);
    // The touch screen mode outlives a single test, so it is dropped here to keep a switched mode
    // from reaching the next one.
    ForgetTouchScreenMode();
  }

  FolderPicker m_previousPicker;
  std::vector<FolderPickerCall> m_calls;
  std::string m_answer;
  TempFolder m_folder;
};

TEST_F(GeneralOptionPagesTest, EachBrowseButtonAsksWithItsTitleAndFillsItsField)
{
  // The same answer serves each button; the recorded title tells which one asked.
  m_answer = m_folder.Path().string();
  Open(kFoldersPageId);
  auto& page = static_cast<CFoldersPage&>(Page(kFoldersPageId));
  const struct {
    UINT button;
    UINT field;
    const char* title;
  } cases[] = {
      {4008, 5045, "Select a default save folder"},
      {4009, 5046, "Select a default export folder"},
      {4010, 5047, "Select preferred folder for PDF documents"},
      {4011, 4662, "Select preferred folder for presentations"},
      {4012, 4663, "Select a default attachment folder"},
  };
  for (const auto& c : cases) {
    // Emptied for each button, so that a count of one means this press asked exactly once.
    m_calls.clear();
    page.Browse(c.button);
    ASSERT_EQ(m_calls.size(), 1u) << c.button;
    EXPECT_EQ(m_calls[0].title, c.title);
    EXPECT_EQ(Text(kFoldersPageId, c.field), m_answer) << c.button;
    EXPECT_EQ(Page(kFoldersPageId).FindControl(c.field)->GetToolTipText().utf8_string(), m_answer) << c.button;
  }
  // Browsing also reaches the sheet's fields, not only the text controls on the page.
  EXPECT_EQ(m_sheet->Fields().folders.rememberedFolder, m_answer);
  EXPECT_EQ(m_sheet->Fields().folders.quickAttachmentFolder, m_answer);
  EXPECT_EQ(Page(kFoldersPageId).FindControl(4008)->GetToolTipText().utf8_string(), "Select a folder location");
  // The attachment field is filled by its button although the control is hidden.
  EXPECT_FALSE(Page(kFoldersPageId).FindControl(4663)->IsShown());
}

TEST_F(GeneralOptionPagesTest, TheEmbeddedControlStartsOnlyInAFolderThatExists)
{
  // Only the path is made up; the folder is never created.
  const std::string missing = (m_folder.Path() / "gone").string();
  const struct {
    const char* name;
    const char* host;
    std::string typed;
    unsigned flags;
    std::string initial;
  } cases[] = {
      {"embedded, existing", "ActiveX", m_folder.Path().string(), 0x40, m_folder.Path().string()},
      {"embedded, missing", "ActiveX", missing, 0x40, ""},
      {"program, missing", "Quenda", missing, 0, missing},
  };
  for (const auto& c : cases) {
    m_effects.hostName = c.host;
    Open(kFoldersPageId);
    Type(kFoldersPageId, 5046, c.typed);
    m_calls.clear();
    // An empty answer stands for a cancelled dialog.
    m_answer.clear();
    static_cast<CFoldersPage&>(Page(kFoldersPageId)).Browse(4009);
    ASSERT_EQ(m_calls.size(), 1u) << c.name;
    EXPECT_EQ(m_calls[0].flags, c.flags) << c.name;
    EXPECT_EQ(m_calls[0].initial, c.initial) << c.name;
    // Cancelled: the field keeps its text.
    EXPECT_EQ(Text(kFoldersPageId, 5046), c.typed) << c.name;
    Close();
  }
}

TEST_F(GeneralOptionPagesTest, LeavingChecksTheFoldersInOrderAndForgetsAGoneAttachmentFolder)
{
  // Neither this folder nor the next exists, so the test can tell which of the two is reported
  // first.
  const std::string images = (m_folder.Path() / "images").string();
  const std::string pdf = (m_folder.Path() / "pdf").string();
  Open(kFoldersPageId);
  Type(kFoldersPageId, 5045, m_folder.Path().string());
  Type(kFoldersPageId, 5046, images);
  Type(kFoldersPageId, 5047, pdf);
  Type(kFoldersPageId, 4663, (m_folder.Path() / "attachments").string());
  // The save folder exists and passes, the export folder is the first to fail, and the check stops
  // there: one message, and the page stays active.
  EXPECT_FALSE(Activate(kEditorPageId));
  EXPECT_EQ(m_effects.boxes, std::vector<std::string>{"Not a valid folder: " + images});
  EXPECT_TRUE(FocusReaches(kFoldersPageId, 5046));
  // Empty fields count as valid, so clearing the two missing folders lets the page be left.
  Type(kFoldersPageId, 5046, "");
  Type(kFoldersPageId, 5047, "");
  m_effects.boxes.clear();
  EXPECT_TRUE(Activate(kEditorPageId));
  EXPECT_TRUE(m_effects.boxes.empty());
  // The missing attachment folder does not block leaving and brings up no message; its text is
  // just cleared.
  EXPECT_EQ(Text(kFoldersPageId, 4663), "");
  EXPECT_EQ(m_sheet->Fields().folders.saveFolder, m_folder.Path().string());
  EXPECT_EQ(m_sheet->Fields().folders.attachmentFolder, "");
}

TEST_F(GeneralOptionPagesTest, TheTouchScreenSwitchIsWrittenAtOnce)
{
  m_effects.touch = true;
  Open(kTouchscreenPageId);
  // Switching on and then off shows that "off" is stored as an override of 0 and not by removing
  // the key.
  for (const bool on : {true, false}) {
    m_effects.boxes.clear();
    Click(kTouchscreenPageId, 40792, wxEVT_CHECKBOX, on);
    EXPECT_EQ(IsTouchScreenMode(), on);
    EXPECT_EQ(TouchScreenOverride(), on ? 1 : 0);
    // The value is read from the profile before any OK, which shows that the switch does not wait
    // for the sheet to close.
    EXPECT_EQ(profile::ReadString(profile::ApplicationProfile(), "TouchScreen", "OverrideTouchScreen").value_or(""),
              on ? "1" : "0");
    EXPECT_EQ(m_effects.boxes,
              std::vector<std::string>{
                  "You must restart the application to see the results of the changes to the touch screen."});
  }
}

TEST_F(GeneralOptionPagesTest, TheTouchScreenPageSavesOnOkWhileAnotherPageIsActive)
{
  m_effects.touch = true;
  Open(kTouchscreenPageId);
  ASSERT_TRUE(Activate(kEditorPageId));
  // Earlier writes are discarded, so the count below belongs to this one OnOK call.
  m_store.writes.clear();
  // Its OK alone, as the sheet calls it for every page with a window.
  Page(kTouchscreenPageId).OnOK();
  // LockGrid is a setting of the editor page, so its single write shows that the touch screen
  // page's OK saved more than its own switch, and did so once.
  EXPECT_EQ(Writes("Visual/LockGrid"), 1);
}

class EditorPageTest : public GeneralOptionPagesTest {
protected:
  std::string HandleSize() { return Find<wxChoice>(kEditorPageId, 4115)->GetStringSelection().utf8_string(); }
};

TEST_F(EditorPageTest, TheGripRadiusShowsAsPixelsAndIsWrittenAsThreeToFive)
{
  // The shown size is twice the radius, so 4 gives "8 pixels". A stored value outside 3 to 5 takes
  // the nearest end: 7 becomes 5 and 2 becomes 3.
  const struct {
    const char* stored;
    const char* shown;
    const char* written;
  } cases[] = {{"7", "10 pixels", "5"}, {"2", "6 pixels", "3"}, {"4", "8 pixels", "4"}};
  for (const auto& c : cases) {
    profile::WriteString(profile::ApplicationProfile(), "Visual", "HandleRadius", c.stored);
    Open(kEditorPageId);
    EXPECT_EQ(HandleSize(), c.shown) << c.stored;
    // OK is pressed without touching the list, so a stored value out of range is corrected just by
    // opening and confirming.
    m_sheet->PressOk();
    EXPECT_EQ(Stored("Visual", "HandleRadius"), c.written) << c.stored;
    Close();
  }
}

TEST_F(EditorPageTest, TheGridStaysWithinOneToTenAndShowsOnlyWhileLocked)
{
  // Starts at the lower limit, so the first downward click has to leave "1 ft" as it is.
  profile::WriteString(profile::ApplicationProfile(), "Visual", "SquareGridDim", "1");
  Open(kEditorPageId);
  EXPECT_FALSE(Page(kEditorPageId).FindControl(40576)->IsShown());
  Click(kEditorPageId, 40575, wxEVT_CHECKBOX, true);
  EXPECT_TRUE(Page(kEditorPageId).FindControl(40576)->IsShown());
  EXPECT_TRUE(Page(kEditorPageId).FindControl(40580)->IsShown());
  Arrow(kEditorPageId, 40580, false);
  EXPECT_EQ(Text(kEditorPageId, 40576), "1 ft");
  // Twelve clicks up from 1 would reach 13 without a limit; the value must stop at 10.
  for (int click = 0; click < 12; ++click)
    Arrow(kEditorPageId, 40580, true);
  EXPECT_EQ(Text(kEditorPageId, 40576), "10 ft");
  Click(kEditorPageId, 40575, wxEVT_CHECKBOX, false);
  EXPECT_FALSE(Page(kEditorPageId).FindControl(40576)->IsShown());
  m_sheet->PressOk();
  // The size is saved even though the grid is unlocked and its field hidden at that moment.
  EXPECT_EQ(Stored("Visual", "SquareGridDim"), "10");
  EXPECT_EQ(Stored("Visual", "LockGrid"), "0");
}

TEST_F(EditorPageTest, ChoosingMetricShowsTheOtherPagesInCentimetresAndSetsTheProgramsUnits)
{
  Open(kEditorPageId);
  // Setting a radio button in code sends no event, so Click follows to tell the page about the
  // choice.
  Find<wxRadioButton>(kEditorPageId, 4816)->SetValue(true);
  Click(kEditorPageId, 4816, wxEVT_RADIOBUTTON);
  EXPECT_TRUE(m_sheet->IsMetric());
  EXPECT_EQ(Text(kEditorPageId, 40576), "2 m");
  ASSERT_TRUE(Activate(kPrintToScalePageId));
  // The program's units are checked after the editor page has been left for another one.
  EXPECT_TRUE(m_effects.metric);
  // The margin is shown converted, and the same text with its unit is what OK writes to LeftMargin
  // below.
  EXPECT_EQ(Text(kPrintToScalePageId, 4085), "2.5 cm");
  m_sheet->PressOk();
  // Metric is the third radio position but is stored as 1, because positions and stored unit types
  // are numbered differently.
  EXPECT_EQ(Stored("WorldSettings", "UnitType"), "1");
  EXPECT_EQ(Stored("PrintToScale", "LeftMargin"), "2.5 cm");
}

}  // namespace
