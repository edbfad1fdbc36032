// The conventions every option page keeps: only the active page checks its values when it is left,
// a wrong value keeps the page with the focus on the field, one OK saves once through the active
// page, and the folder check.

#include "afx/MessageBox.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/OptionPageHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] const ::testing::Environment* const g_optionPagesEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

class OptionPageConventionsTest : public OptionPageHarness {};

TEST_F(OptionPageConventionsTest, TheActivePageWithAWrongValueStaysAndTheFieldGetsTheFocus)
{
  Open(kPrintToScalePageId);
  Type(kPrintToScalePageId, 4085, "9");
  EXPECT_FALSE(Activate(kEditorPageId));
  EXPECT_EQ(ActiveTemplate(), kPrintToScalePageId);
  ASSERT_EQ(m_effects.boxes.size(), 1u);
  EXPECT_EQ(m_effects.boxes[0], "Please correct the Left Margin setting using a value between 0.0\" and 8\"");
  EXPECT_EQ(m_effects.boxTypes[0], MB_ICONINFORMATION);
  EXPECT_TRUE(FocusReaches(kPrintToScalePageId, 4085));
  // Corrected, the page lets go.
  Type(kPrintToScalePageId, 4085, "2");
  EXPECT_TRUE(Activate(kEditorPageId));
  EXPECT_EQ(ActiveTemplate(), kEditorPageId);
}

TEST_F(OptionPageConventionsTest, MessagesStayHiddenWhileMessageDisplayIsOff)
{
  m_effects.messageDisplay = false;
  Open(kPrintToScalePageId);
  Type(kPrintToScalePageId, 4087, "8.5 in");
  EXPECT_FALSE(Activate(kEditorPageId));
  EXPECT_TRUE(m_effects.boxes.empty());
}

TEST_F(OptionPageConventionsTest, OneOkSavesOnceAndAPageNoLongerActiveChecksNothing)
{
  Open(kPrintToScalePageId);
  ASSERT_TRUE(Activate(kStreetsPageId));
  // The print page keeps its window; a wrong margin there is not checked any more.
  Type(kPrintToScalePageId, 4085, "9");
  m_store.writes.clear();
  m_sheet->PressOk();
  EXPECT_EQ(m_sheet->GetReturnCode(), wxID_OK);
  EXPECT_TRUE(m_effects.boxes.empty());
  EXPECT_EQ(Writes("Visual/LockGrid"), 1);
  EXPECT_EQ(Stored("PrintToScale", "LeftMargin"), "9 in");
}

TEST_F(OptionPageConventionsTest, AnOkRefusedByTheActivePageSavesNothing)
{
  Open(kStreetsPageId);
  Type(kStreetsPageId, 4100, "2 ft");
  m_store.writes.clear();
  m_sheet->PressOk();
  EXPECT_TRUE(m_store.writes.empty());
  EXPECT_EQ(m_effects.boxes.size(), 1u);
}

TEST_F(OptionPageConventionsTest, CheckFolderAcceptsEmptyAndExistingFolders)
{
  Open(kFoldersPageId);
  TempFolder folder;
  const std::string missing = (folder.Path() / "gone").string();
  const struct {
    const char* name;
    std::string path;
    bool show;
    bool accepted;
    std::vector<std::string> boxes;
  } cases[] = {
      {"empty", "", true, true, {}},
      {"existing folder", folder.Path().string(), true, true, {}},
      {"missing folder", missing, true, false, {"Not a valid folder: " + missing}},
      {"missing folder, quietly", missing, false, false, {}},
  };
  for (const auto& c : cases) {
    m_effects.boxes.clear();
    EXPECT_EQ(CheckFolder(Page(kFoldersPageId), c.path, c.show), c.accepted) << c.name;
    EXPECT_EQ(m_effects.boxes, c.boxes) << c.name;
  }
}

}  // namespace
