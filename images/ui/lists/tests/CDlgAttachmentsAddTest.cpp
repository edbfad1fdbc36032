/*
 * Runs the real attachments dialog on a real frame, over a temporary folder tree with one picture
 * and one PDF file. Selecting a path in the dialog's tree is the main input: it fills the list and
 * chooses between the file and the camera layout, after which the tests measure the controls.
 * Tests of the modal run start a timer first, because ShowModal does not return until something
 * inside its event loop ends the dialog. The dialogs are locals of the tests, so they are gone
 * before the fixture destroys their parent frame.
 */
#include "images/ui/lists/CDlgAttachmentsAdd.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/framecommands/FrameAttachments.h"
#include "core/ui/ModuleUiFont.h"
#include "images/ui/lists/AttachmentsAddInstall.h"
#include "images/ui/lists/CShellListCtrlThumbs.h"
#include "images/ui/lists/tests/ListTestSupport.h"
#include "tests/support/DispatchUntil.h"
#include "ui/controls/CShellTreeCtrlThumbs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/statbox.h>
#include <wx/timer.h>

namespace attachment_lists_test {

// Counts the files it is given and reports a change each time, so an accepted selection is
// expected to set modified too.
class NoTarget : public IAttachmentsTarget {
public:
  bool AddFiles(const std::vector<std::shared_ptr<kFileBrowseItem>>& items) override
  {
    added += static_cast<int>(items.size());
    return true;
  }
  void SetModified() override { modified = true; }
  int added = 0;
  bool modified = false;
};

class AttachmentsDialogTest : public ::testing::Test {
protected:
  // Each of the two folders holds exactly one file that the list shows. The tests that expect an
  // item count of 1 depend on this, so further files belong in a folder of their own.
  AttachmentsDialogTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "frame", wxPoint(0, 0), wxSize(1200, 900)))
  {
    std::filesystem::create_directories(m_root.Path() / "Pictures" / "Camera Roll");
    AttachmentListEnvironment::WritePicture(m_root.Path() / "Pictures" / "Camera Roll" / "shot.png", RGB(1, 2, 3));
    WriteWholeFile(m_root.Path() / "Pictures" / "report.pdf", "%PDF");
    m_frame->Show();
  }
  // A wxFrame is a top-level window and is released through Destroy, not delete, so that events
  // still waiting for it can be dealt with.
  ~AttachmentsDialogTest() override { m_frame->Destroy(); }

  std::string Under(const std::string& relative) const { return (m_root.Path() / relative).string(); }

  AttachmentListEnvironment m_environment;
  TempFolder m_root{"quenda-attach-root"};
  wxFrame* m_frame;
  NoTarget m_target;
};

TEST_F(AttachmentsDialogTest, ItTakesNineTenthsOfTheFrameAndNeverLessThanHalfOfThat)
{
  CDlgAttachmentsAdd dialog(m_frame, m_target, m_root.Path().string());
  const wxSize frame = m_frame->GetSize();
  // For the 1200 x 900 frame this is 1080 x 810, and half of it is 540 x 405. Multiplying before
  // dividing matches the rounding in whole pixels.
  EXPECT_EQ(dialog.GetSize(), wxSize(frame.GetWidth() * 9 / 10, frame.GetHeight() * 9 / 10));
  // Half of that, unless the controls need more (below).
  const wxSize half(frame.GetWidth() * 9 / 10 / 2, frame.GetHeight() * 9 / 10 / 2);
  EXPECT_GE(dialog.GetMinSize().GetWidth(), half.GetWidth());
  EXPECT_GE(dialog.GetMinSize().GetHeight(), half.GetHeight());
}

// However small the frame, and however far the user narrows the dialog, every button and box keeps
// its best size inside its group, clear of its neighbours, and the tree and the list their best
// heights.
TEST_F(AttachmentsDialogTest, AtItsSmallestEveryControlKeepsItsBestSizeInsideItsGroup)
{
  // The smallest frame gives a nominal half of only 315 x 225, where the needs of the controls
  // must win over the share of the frame.
  for (const wxSize frameSize : {wxSize(1200, 900), wxSize(900, 700), wxSize(700, 500)}) {
    SCOPED_TRACE(testing::Message() << frameSize.GetWidth() << " x " << frameSize.GetHeight());
    m_frame->SetSize(frameSize);
    CDlgAttachmentsAdd dialog(m_frame, m_target, m_root.Path().string());
    dialog.Show();
    // A folder that is no camera folder keeps the file layout, whose buttons and boxes are
    // measured below.
    ASSERT_TRUE(dialog.Tree().SelectPath(Under("Pictures")));
    // The first pass measures the dialog as it opens, the second after shrinking it to its own
    // minimum size.
    for (const bool smallest : {false, true}) {
      SCOPED_TRACE(smallest ? "at its minimum" : "as it opens");
      if (smallest)
        dialog.SetSize(dialog.GetMinSize());
      // The condition is never met, so this simply handles events for 100 ms and lets the new
      // layout take effect before anything is measured.
      DispatchUntil([] { return false; }, std::chrono::milliseconds(100));
      EXPECT_GE(dialog.GetSize().GetWidth(), dialog.GetMinSize().GetWidth());
      // GetRect is relative to the parent window. The comparisons below therefore hold only while
      // the groups, the boxes and the list are siblings in the dialog, not children of one
      // another.
      const auto rect = [&dialog](int id) { return dialog.FindWindow(id)->GetRect(); };
      const int fixedSize[] = {CDlgAttachmentsAdd::kThumbnailView,
                               CDlgAttachmentsAdd::kSelectAll,
                               CDlgAttachmentsAdd::kSelectNone,
                               CDlgAttachmentsAdd::kImages,
                               CDlgAttachmentsAdd::kPdf,
                               CDlgAttachmentsAdd::kAudio,
                               CDlgAttachmentsAdd::kVideo,
                               CDlgAttachmentsAdd::kRemember,
                               wxID_OK,
                               wxID_CANCEL};
      for (const int id : fixedSize) {
        const wxWindow* control = dialog.FindWindow(id);
        // Below its best size a control would cut off its label.
        EXPECT_GE(control->GetSize().GetWidth(), control->GetBestSize().GetWidth()) << id;
        EXPECT_GE(control->GetSize().GetHeight(), control->GetBestSize().GetHeight()) << id;
      }
      const wxRect files = rect(CDlgAttachmentsAdd::kFilesGroup);
      const wxRect show = rect(CDlgAttachmentsAdd::kShowGroup);
      for (const int id : {CDlgAttachmentsAdd::kImages, CDlgAttachmentsAdd::kPdf, CDlgAttachmentsAdd::kAudio,
                           CDlgAttachmentsAdd::kVideo})
        EXPECT_TRUE(show.Contains(rect(id))) << id;
      for (const int id : {CDlgAttachmentsAdd::kThumbnailView, CDlgAttachmentsAdd::kSelectAll,
                           CDlgAttachmentsAdd::kSelectNone, CDlgAttachmentsAdd::kShowGroup})
        EXPECT_TRUE(files.Contains(rect(id))) << id;
      EXPECT_TRUE(files.Contains(dialog.List().GetRect()));
      EXPECT_FALSE(rect(CDlgAttachmentsAdd::kThumbnailView).Intersects(rect(CDlgAttachmentsAdd::kSelectAll)));
      EXPECT_FALSE(rect(CDlgAttachmentsAdd::kRemember).Intersects(rect(wxID_OK)));
      EXPECT_GE(dialog.List().GetSize().GetHeight(), dialog.List().GetBestSize().GetHeight());
      EXPECT_GE(dialog.Tree().GetSize().GetHeight(), dialog.Tree().GetBestSize().GetHeight());
    }
  }
}

TEST_F(AttachmentsDialogTest, TheTreeButtonsAndKindBoxesTakeTheModulesFont)
{
  CDlgAttachmentsAdd dialog(m_frame, m_target, m_root.Path().string());
  const wxFont font = ModuleUiFont();
  EXPECT_EQ(dialog.Tree().GetFont(), font);
  for (const int id : {CDlgAttachmentsAdd::kRemember, CDlgAttachmentsAdd::kCapture, CDlgAttachmentsAdd::kSelectAll,
                       CDlgAttachmentsAdd::kThumbnailView, CDlgAttachmentsAdd::kVideo})
  {
    SCOPED_TRACE(id);
    // FindWindow also finds hidden controls, so kCapture is checked here although the file layout
    // does not show it. Stopping on null protects the call in the next line.
    ASSERT_NE(dialog.FindWindow(id), nullptr);
    EXPECT_EQ(dialog.FindWindow(id)->GetFont(), font);
  }
}

TEST_F(AttachmentsDialogTest, ACameraFolderSwitchesToTheCameraLayout)
{
  CDlgAttachmentsAdd dialog(m_frame, m_target, m_root.Path().string());
  dialog.Show();
  const auto shown = [&](int id) { return dialog.FindWindow(id)->IsShown(); };
  // Before any folder is chosen, the dialog already stands in the file layout.
  EXPECT_TRUE(shown(CDlgAttachmentsAdd::kThumbnailView));
  EXPECT_FALSE(shown(CDlgAttachmentsAdd::kCapture));

  // No controller call is needed: selecting the path makes the tree tell the dialog, which
  // switches the layout before SelectPath returns.
  ASSERT_TRUE(dialog.Tree().SelectPath(Under("Pictures/Camera Roll")));
  EXPECT_EQ(dialog.Controller().Qry_Layout(), AttachmentsAddController::Layout::kCamera);
  EXPECT_EQ(dialog.FindWindow(CDlgAttachmentsAdd::kFilesGroup)->GetLabel(), "Camera Control");
  // Both directions are checked, controls that appear and controls that vanish, because the two
  // layouts share the same dialog area.
  for (const int id : {CDlgAttachmentsAdd::kCapture, CDlgAttachmentsAdd::kAttachImage, CDlgAttachmentsAdd::kAddToRoll,
                       CDlgAttachmentsAdd::kAttachRoll})
    EXPECT_TRUE(shown(id)) << id;
  for (const int id : {CDlgAttachmentsAdd::kThumbnailView, CDlgAttachmentsAdd::kRemember,
                       CDlgAttachmentsAdd::kSelectAll, CDlgAttachmentsAdd::kShowGroup, CDlgAttachmentsAdd::kPdf})
    EXPECT_FALSE(shown(id)) << id;
  EXPECT_TRUE(dialog.List().Qry_ThumbnailView()) << "a camera folder shows thumbnails";
  EXPECT_EQ(dialog.List().GetItemCount(), 1);
  const wxRect group = dialog.FindWindow(CDlgAttachmentsAdd::kFilesGroup)->GetRect();
  // In the camera layout the list begins 449 pixels below the top of its group.
  EXPECT_EQ(dialog.List().GetRect().GetTop(), group.y + 449);

  ASSERT_TRUE(dialog.Tree().SelectPath(Under("Pictures")));
  EXPECT_EQ(dialog.Controller().Qry_Layout(), AttachmentsAddController::Layout::kFile);
  EXPECT_EQ(dialog.FindWindow(CDlgAttachmentsAdd::kFilesGroup)->GetLabel(), "Files in Folder");
  EXPECT_TRUE(shown(CDlgAttachmentsAdd::kThumbnailView));
  EXPECT_FALSE(shown(CDlgAttachmentsAdd::kCapture));
  // The thumbnails came from the camera folder and not from the user's box, so they must not carry
  // over to an ordinary folder.
  EXPECT_FALSE(dialog.List().Qry_ThumbnailView());
  // The list keeps 10 pixels free at the left and right, 55 above and 120 - 55 = 65 below. In a
  // group of 600 x 700 it would measure 580 x 580.
  EXPECT_EQ(dialog.List().GetRect(), wxRect(group.x + 10, group.y + 55, group.width - 20, group.height - 120));
}

// Whatever the frame's size, the kind boxes lie inside their "Show" group and the list inside its
// group.
TEST_F(AttachmentsDialogTest, TheKindBoxesAndTheListLieInsideTheirGroups)
{
  // One size is the fixture's own, one is smaller and one larger, so positions that fit just one
  // size would show up.
  for (const wxSize frameSize : {wxSize(1200, 900), wxSize(900, 700), wxSize(1600, 1000)}) {
    SCOPED_TRACE(testing::Message() << frameSize.GetWidth() << " x " << frameSize.GetHeight());
    m_frame->SetSize(frameSize);
    CDlgAttachmentsAdd dialog(m_frame, m_target, m_root.Path().string());
    dialog.Show();
    ASSERT_TRUE(dialog.Tree().SelectPath(Under("Pictures")));
    const wxRect show = dialog.FindWindow(CDlgAttachmentsAdd::kShowGroup)->GetRect();
    for (const int id : {CDlgAttachmentsAdd::kImages, CDlgAttachmentsAdd::kPdf, CDlgAttachmentsAdd::kAudio,
                         CDlgAttachmentsAdd::kVideo})
      EXPECT_TRUE(show.Contains(dialog.FindWindow(id)->GetRect())) << id;
    const wxRect files = dialog.FindWindow(CDlgAttachmentsAdd::kFilesGroup)->GetRect();
    EXPECT_TRUE(files.Contains(dialog.List().GetRect()));
  }
}

// A folder of thirty pictures in thumbnails at the frame size users have: the thumbnails run in
// columns sideways past the list's edge, so its scroll bar shows beside them, every thumbnail lies
// above the bar, and the bar reaches the last column.
TEST_F(AttachmentsDialogTest, TheThumbnailGridLiesInsideItsListWithAScrollBarThatReachesEveryPicture)
{
  const std::filesystem::path folder = m_root.Path() / "Thirty";
  std::filesystem::create_directories(folder);
  // The red value grows by 8 for each picture and ends at 29 * 8 = 232, which still fits a colour
  // byte.
  for (int index = 0; index < 30; ++index)
    AttachmentListEnvironment::WritePicture(folder / ("shot" + std::to_string(index) + ".png"), RGB(index * 8, 2, 3));
  CDlgAttachmentsAdd dialog(m_frame, m_target, m_root.Path().string());
  dialog.Show();
  // SetValue sends no event. The tick therefore has to come before the folder is selected, which
  // then reads the box.
  static_cast<wxCheckBox*>(dialog.FindWindow(CDlgAttachmentsAdd::kThumbnailView))->SetValue(true);
  ASSERT_TRUE(dialog.Tree().SelectPath(Under("Thirty")));
  CShellListCtrlThumbs& list = dialog.List();
  // Both conditions are awaited, since the details view would also reach thirty items.
  ASSERT_TRUE(DispatchUntil([&] { return list.GetItemCount() == 30 && list.Qry_ThumbnailView(); }));
  // The layout settles once the bar has taken its room.
  DispatchUntil([] { return false; }, std::chrono::milliseconds(300));

  const wxSize client = list.GetClientSize();
  // The client area leaves out the room taken by a scroll bar, so a height equal to the full
  // window would mean there is no bar.
  EXPECT_LT(client.GetHeight(), list.GetSize().GetHeight()) << "the bar shows beside the thumbnails, not over them";
  int right = 0;
  for (int item = 0; item < list.GetItemCount(); ++item) {
    wxRect rect;
    ASSERT_TRUE(list.GetItemRect(item, rect));
    EXPECT_GE(rect.GetTop(), 0) << item;
    // GetBottom names the last row of pixels inside the rectangle, hence the comparison with the
    // height less one.
    EXPECT_LE(rect.GetBottom(), client.GetHeight() - 1) << item << " lies above the bar";
    right = std::max(right, rect.GetRight());
  }
  // Without this the scroll check below would prove nothing, as a grid that fits needs no range.
  ASSERT_GT(right, client.GetWidth()) << "more than the list shows at once";
  int unit = 0;
  int unused = 0;
  list.GetScrollPixelsPerUnit(&unit, &unused);
  // The range counts scroll units, so it is turned into pixels first. The right edge is inclusive:
  // a last column ending at pixel 1299 needs 1300 pixels.
  EXPECT_GE(list.GetScrollRange(wxHORIZONTAL) * unit, right + 1) << "the bar reaches the last column";
}

TEST_F(AttachmentsDialogTest, OkAttachesTheSelectedFiles)
{
  CDlgAttachmentsAdd dialog(m_frame, m_target, m_root.Path().string());
  ASSERT_TRUE(dialog.Tree().SelectPath(Under("Pictures")));
  ASSERT_EQ(dialog.List().GetItemCount(), 1);
  // The selection is made before the dialog runs, because Accept reads it from the list when the
  // timer fires.
  dialog.List().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxTimer closer;
  // ShowModal blocks the test but runs its own event loop, and the timer calls Accept from there.
  // It must be started beforehand.
  closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.Accept(); });
  closer.StartOnce(100);
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(m_target.added, 1);
  EXPECT_TRUE(m_target.modified);
}

TEST_F(AttachmentsDialogTest, StartUpPutsTheDialogBehindTheFramesCommand)
{
  // The installed dialog is global to the process, so the earlier one is kept and put back at the
  // end for the tests that follow.
  const AttachmentsAddDialog previous = GetAttachmentsAddDialog();
  InstallAttachmentsAddDialog();
  EXPECT_TRUE(IsAttachmentsAddDialogInstalled());
  CCasebookDoc document;
  wxTimer closer;
  bool sawDialog = false;
  closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // The command creates its dialog itself and the test has no pointer to it, so it is looked up
    // among the top-level windows. IsModal matters because EndModal may only be called on a dialog
    // that is being shown modally.
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* dialog = dynamic_cast<CDlgAttachmentsAdd*>(window); dialog != nullptr && dialog->IsModal()) {
        sawDialog = true;
        dialog->EndModal(wxID_CANCEL);
      }
    }
  });
  // The timer repeats, since the first tick after 50 ms may come before the dialog is up.
  closer.Start(50);
  // The installed function is called with a document, as the frame's command would do it. It
  // returns false when the dialog is cancelled.
  EXPECT_FALSE(GetAttachmentsAddDialog()(document)) << "cancelled";
  closer.Stop();
  EXPECT_TRUE(sawDialog);
  SetAttachmentsAddDialog(previous);
  // This holds as long as the function saved at the start was not this same dialog.
  EXPECT_FALSE(IsAttachmentsAddDialogInstalled());
}

}  // namespace attachment_lists_test
