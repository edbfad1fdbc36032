/*
 * Drives the real options sheet and checks when it saves. One test goes through the installed
 * entry, which returns once the sheet is closed, so its button press has to be queued beforehand.
 * Others create the sheet directly with a recording store, which lets them count the writes and
 * how often each fake page stored its controls. The last test needs no sheet and follows the
 * dropping of the logo cache to the document's workbook.
 */
#include "attributes/ui/options/OptionsSheetInstall.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionsEnvironment.h"
#include "attributes/ui/tests/OptionsFakes.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "profile/ProfileFile.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"
#include "wx/WxRuntime.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <wx/app.h>
#include <wx/toplevel.h>

namespace {

// Presses a button of the options sheet once it is shown; looks again after each event round.
void PressWhenShown(const std::function<void(CKVProperty&)>& press)
{
  // Queued for the event loop, so it must be called before RunOptionsSheet. The function object is
  // captured by copy, since the caller's temporary is gone when the call runs.
  wxTheApp->CallAfter([press] {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* sheet = dynamic_cast<CKVProperty*>(window); sheet != nullptr && sheet->IsShown()) {
        // The search ends right after the press, because closing the sheet may change the window
        // list being walked.
        press(*sheet);
        return;
      }
    PressWhenShown(press);
  });
}

class OptionsSheetInstallTest : public ::testing::Test {
protected:
  // The set-up is here and not in a constructor because ASSERT_TRUE returns from the function,
  // which a constructor does not allow.
  void SetUp() override
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
    SetOptionStrings(m_strings);
    // Starts from an empty set of dialogs, so the entry found by the tests comes from the
    // installation below; the former set is kept for TearDown.
    m_previous = SetDrawingDialogs({});
    InstallOptionsSheet();
  }
  void TearDown() override { SetDrawingDialogs(m_previous); }

  FakeStringTable m_strings;
  FakeOptionPages m_pages;
  DrawingDialogs m_previous;
};

// InclLogo is missing from both starting files and an OK writes it as "1", so its absence after
// Cancel shows that nothing was saved. The second run also checks that the sheet opens on the page
// asked for, 1044.
TEST_F(OptionsSheetInstallTest, TheEntryRunsTheSheetWhichSavesOnOkOnly)
{
  ASSERT_TRUE(IsOptionsSheetInstalled());
  kDrawing drawing;
  {
    TempProfile profile("[Visual]\nHandleRadius=4\n");
    PressWhenShown([](CKVProperty& sheet) { sheet.PressCancel(); });
    EXPECT_FALSE(RunOptionsSheet(nullptr, "", nullptr, drawing, 0));
    EXPECT_FALSE(profile::ReadString(profile.File(), "PrintStd", "InclLogo").has_value());
  }
  {
    TempProfile profile("[Visual]\nHandleRadius=4\n");
    UINT shown = 0;
    PressWhenShown([&shown](CKVProperty& sheet) {
      shown = static_cast<COptionPage*>(sheet.GetActivePage())->GetTemplateId();
      sheet.PressOk();
    });
    EXPECT_TRUE(RunOptionsSheet(nullptr, "", nullptr, drawing, 1044));
    EXPECT_EQ(shown, 1044u);
    EXPECT_EQ(profile::ReadString(profile.File(), "PrintStd", "InclLogo"), "1");
    EXPECT_EQ(profile::ReadString(profile.File(), "Visual", "HandleRadius"), "4");
  }
}

// The sheet opens on 1040, visits 1041 and returns, so two pages have windows. OK must make each
// of those store its controls once and leave 1042 at zero, with one save overall.
TEST_F(OptionsSheetInstallTest, OkSavesOnceFromTheActivePageAfterTheListedPagesStoreTheirControls)
{
  TempProfile profile;
  OptionsEffects effects;
  RecordingOptionsStore store;
  auto* sheet = new CKVProperty("", nullptr, nullptr, nullptr, 1040, FakeOptionsEnvironment(effects), &store);
  ASSERT_TRUE(sheet->CreateSheet(nullptr));
  // "Editor" visited: its window exists; "Streets" never shown has none.
  ASSERT_TRUE(sheet->SetActivePage(sheet->GetOptionPage(1041)));
  ASSERT_TRUE(sheet->SetActivePage(sheet->GetOptionPage(1040)));
  sheet->PressOk();
  int saves = 0;
  // The save writes this key once, so counting the writes that begin with it counts the saves.
  for (const std::string& write : store.writes)
    saves += write.rfind("PrintStd/InclProperties=", 0) == 0 ? 1 : 0;
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(effects.freed, 1);
  EXPECT_EQ(static_cast<FakeOptionPage*>(sheet->GetOptionPage(1041))->stores, 1);
  EXPECT_EQ(static_cast<FakeOptionPage*>(sheet->GetOptionPage(1040))->stores, 1);
  EXPECT_EQ(static_cast<FakeOptionPage*>(sheet->GetOptionPage(1042))->stores, 0);
  sheet->Destroy();
  // Destroy on a top-level window defers the deletion to the event loop; this round lets it happen
  // while the store and the effects still exist.
  DispatchPendingEvents();
}

// The sheet opens on 1041, so the refusing page is the active one that OK has to leave.
TEST_F(OptionsSheetInstallTest, APageRefusingToBeLeftKeepsOkFromSaving)
{
  TempProfile profile;
  OptionsEffects effects;
  RecordingOptionsStore store;
  auto* sheet = new CKVProperty("", nullptr, nullptr, nullptr, 1041, FakeOptionsEnvironment(effects), &store);
  ASSERT_TRUE(sheet->CreateSheet(nullptr));
  static_cast<FakeOptionPage*>(sheet->GetOptionPage(1041))->refuseToLeave = true;
  sheet->PressOk();
  EXPECT_TRUE(store.writes.empty());
  sheet->Destroy();
  DispatchPendingEvents();
}

// Uses a context tied to a fake document: the call must reach that document's workbook as exactly
// one broadcast.
TEST(OptionsCallerEnvironmentTest, TheLogoCacheIsDroppedThroughTheDocumentsWorkbook)
{
  FakeDocument document;
  kDrawWndContext context;
  context.SetDocument(&document, nullptr, nullptr);
  MakeCallerOptionsEnvironment(nullptr, &context).uncacheImages();
  EXPECT_EQ(document.workbook.broadcasts, std::vector<std::string>{"UNCACHE_IMAGE:"});
  // Without a context nothing is told.
  MakeCallerOptionsEnvironment(nullptr, nullptr).uncacheImages();
  // Still the one broadcast from before, so the call without a context added none.
  EXPECT_EQ(document.workbook.broadcasts.size(), 1u);
}

}  // namespace
