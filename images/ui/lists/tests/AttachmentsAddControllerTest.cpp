/*
 * Checks what AttachmentsAddController decides about folders, filters and sorting, without a
 * dialog. The fixture links the controller to a fake folder tree and a fake file list; a test
 * selects a node or presets the list, calls the controller, then reads what the fakes recorded.
 * Accepting a selection also needs a target, which the test passes in itself. The remembered
 * folder and the thumbnail setting travel through profile entries, so those tests read or write
 * the profile text directly.
 */
#include "images/ui/lists/AttachmentsAddController.h"

#include "core/display/kFileBrowseItem.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/FakeFolderTree.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace attachment_lists_test {

using folder_tree_fakes::FakeTree;

// Stands in for the file list by recording calls. Tests preset folder, showsDesktop and selected
// as the list's state, and read shown and sorts as the controller's output.
class FakeFileList : public IAttachmentFileList {
public:
  struct Shown {
    std::string path;
    int flags;
    bool thumbnails;
  };
  HRESULT DisplayFolder(const std::string& path, int flags, bool thumbnails) override
  {
    shown.push_back({path, flags, thumbnails});
    folder = path;
    return S_OK;
  }
  std::string Qry_Folder() const override { return folder; }
  bool Qry_ShowsDesktop() const override { return showsDesktop; }
  // Appends without clearing, and copies shared pointers, so the caller works on the very objects
  // held in selected.
  void GetSelectedItems(std::vector<std::shared_ptr<kFileBrowseItem>>& items) const override
  {
    items.insert(items.end(), selected.begin(), selected.end());
  }
  void Sort(int column, bool ascending) override { sorts.push_back({column, ascending}); }

  std::vector<Shown> shown;
  std::string folder;
  bool showsDesktop = false;
  std::vector<std::shared_ptr<kFileBrowseItem>> selected;
  std::vector<std::pair<int, bool>> sorts;
};

// Takes the attached entries. AddFiles returns whatever changes holds, which lets a test play both
// a target that took something and one that did not.
class FakeTarget : public IAttachmentsTarget {
public:
  bool AddFiles(const std::vector<std::shared_ptr<kFileBrowseItem>>& items) override
  {
    added.push_back(items);
    // The guid is written into the shared entry itself, so a test can read it back from the list's
    // selection.
    for (const auto& item : items)
      item->guid = "{guid-" + item->name + "}";
    return changes;
  }
  void SetModified() override { modified = true; }

  bool changes = true;
  bool modified = false;
  std::vector<std::vector<std::shared_ptr<kFileBrowseItem>>> added;
};

class AttachmentsAddControllerTest : public ::testing::Test {
protected:
  // The two camera folders differ in case as well as wording, which the layout test relies on.
  // Clearing the path of "Network" makes it a tree item without a folder on disk.
  AttachmentsAddControllerTest()
  {
    m_pictures = m_tree.Add(&m_tree.m_root, "Pictures");
    m_camera = m_tree.Add(m_pictures, "Camera Roll");
    m_lowerCamera = m_tree.Add(m_pictures, "camera");
    m_virtual = m_tree.Add(&m_tree.m_root, "Network");
    m_virtual->path.clear();
  }
  const std::string m_desktop = FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder);
  TempProfile m_profile;
  FakeTree m_tree;
  FakeFileList m_list;
  // Declared after m_tree and m_list because its initialiser uses both, and members are built in
  // order of declaration.
  AttachmentsAddController m_controller{m_tree, m_list};
  FakeTree::Node* m_pictures;
  FakeTree::Node* m_camera;
  FakeTree::Node* m_lowerCamera;
  FakeTree::Node* m_virtual;
};

TEST_F(AttachmentsAddControllerTest, TheKindBoxesMakeTheFilterMask)
{
  using Kinds = AttachmentsAddController::Kinds;
  // The boxes stand for the bits 1, 2, 4 and 8 in the order of the Kinds members. The first, third
  // and fourth together give 1 + 4 + 8 = 13, while no tick at all means no filtering instead of an
  // empty mask.
  EXPECT_EQ(AttachmentsAddController::FilterMask(Kinds{}), 0xFFFF) << "none ticked";
  EXPECT_EQ(AttachmentsAddController::FilterMask(Kinds{false, true, false, false}), 2) << "PDF alone";
  EXPECT_EQ(AttachmentsAddController::FilterMask(Kinds{true, false, true, true}), 13);
  m_list.folder = "/Pictures";
  // Refresh takes no path: it shows the list's current folder again with the new mask and
  // thumbnail choice.
  m_controller.Refresh(Kinds{false, true, false, false}, true);
  ASSERT_EQ(m_list.shown.size(), 1u);
  EXPECT_EQ(m_list.shown[0].flags, 2);
  EXPECT_TRUE(m_list.shown[0].thumbnails);
}

TEST_F(AttachmentsAddControllerTest, RefreshingTheDesktopShowsItsFolder)
{
  // This path must lose against showsDesktop; if the controller used it, the comparison below
  // would fail.
  m_list.folder = "/elsewhere";
  m_list.showsDesktop = true;
  m_controller.Refresh({}, false);
  ASSERT_EQ(m_list.shown.size(), 1u);
  EXPECT_EQ(m_list.shown[0].path, DesktopFolderPath());
}

TEST_F(AttachmentsAddControllerTest, OkWithoutSelectionAttachesNothing)
{
  // With nothing selected, Accept has to return before AddFiles, so the target does not even see
  // an empty batch.
  FakeTarget target;
  EXPECT_FALSE(m_controller.Accept(target));
  EXPECT_TRUE(target.added.empty());
  EXPECT_FALSE(target.modified);
}

TEST_F(AttachmentsAddControllerTest, OkAttachesTheSelectionAndMarksAChange)
{
  m_list.selected = {kFileBrowseItem::CreateShared("/p/a.jpg", "a.jpg", "JPEG", 0),
                     kFileBrowseItem::CreateShared("/p/b.pdf", "b.pdf", "PDF", 0)};
  // Accept passes on the result of AddFiles and calls SetModified just when that result is true,
  // so both outcomes are run.
  for (const bool changes : {true, false}) {
    FakeTarget target;
    target.changes = changes;
    EXPECT_EQ(m_controller.Accept(target), changes);
    ASSERT_EQ(target.added.size(), 1u);
    // This compares shared pointers, so equal copies of the entries would not pass.
    EXPECT_EQ(target.added[0], m_list.selected) << "the list's entries, in list order";
    EXPECT_EQ(target.modified, changes);
  }
  EXPECT_EQ(m_list.selected[1]->guid, "{guid-b.pdf}");
}

TEST_F(AttachmentsAddControllerTest, CameraFoldersSwitchTheLayoutAndTurnThumbnailsOn)
{
  using Layout = AttachmentsAddController::Layout;
  struct Case {
    const char* name;
    FakeTree::Node* item;
    Layout layout;
    bool thumbnails;
  };
  // The rows depend on their order. All run on one controller, and each has to change the layout
  // left by the row before, since the loop expects OnFolderShown to return true every time.
  const Case cases[] = {
      {"a camera folder", m_camera, Layout::kCamera, true},
      {"lower-case camera", m_lowerCamera, Layout::kFile, false},
      {"back to a camera", m_camera, Layout::kCamera, true},
      {"a folder without path", m_virtual, Layout::kNone, false},
  };
  for (const Case& c : cases) {
    // The thumbnail argument below stays false, so a true in the recorded call comes from the
    // camera folder alone.
    m_tree.Select(c.item);
    m_list.shown.clear();
    EXPECT_TRUE(m_controller.OnFolderShown(false)) << c.name << ": the layout changed";
    EXPECT_EQ(m_controller.Qry_Layout(), c.layout) << c.name;
    ASSERT_EQ(m_list.shown.size(), 1u) << c.name;
    EXPECT_EQ(m_list.shown[0].thumbnails, c.thumbnails) << c.name;
    // An item without a path is still shown, as "/".
    EXPECT_EQ(m_list.shown[0].path, c.item->path.empty() ? "/" : c.item->path) << c.name;
  }
}

TEST_F(AttachmentsAddControllerTest, ASecondNoticeForTheSameItemDoesNothing)
{
  // The first call reports a changed layout and fills the list. The second finds the same item
  // selected, returns false and does not read the folder again.
  m_tree.Select(m_pictures);
  EXPECT_TRUE(m_controller.OnFolderShown(true));
  EXPECT_FALSE(m_controller.OnFolderShown(true));
  EXPECT_EQ(m_list.shown.size(), 1u);
}

TEST_F(AttachmentsAddControllerTest, TheThumbnailSettingKeepsItsStoredSpelling)
{
  AttachmentsAddController::StoreThumbnailSetting(true);
  // The key has no "b" in "Thumnails". Profiles already hold it in this form, so correcting it
  // would lose the stored choice.
  EXPECT_EQ(IniReadString("Attachments", "ShowThumnails", ""), "1");
  EXPECT_TRUE(AttachmentsAddController::LoadThumbnailSetting());
  AttachmentsAddController::StoreThumbnailSetting(false);
  EXPECT_EQ(IniReadString("Attachments", "ShowThumnails", ""), "0");
  EXPECT_FALSE(AttachmentsAddController::LoadThumbnailSetting());
}

TEST_F(AttachmentsAddControllerTest, RememberingAFolderStoresItsNamesAndPath)
{
  // This folder is really on disk, unlike "/Pictures/Camera Roll". The difference shows in the
  // stored path: an existing folder gets a closing slash, the other is stored as it stands.
  TempFolder real("quenda-remember");
  FakeTree::Node* existing = m_tree.Add(m_pictures, "Real");
  existing->path = real.Path().string();
  struct Case {
    const char* name;
    FakeTree::Node* item;
    std::string quick;
    std::string path;
  };
  // The quick entry joins the display names from the desktop down and ends with a backslash, so
  // "Camera Roll" below "Pictures" gives the desktop's name followed by \Pictures\Camera Roll\.
  // The root is the desktop's name with no backslash.
  const Case cases[] = {
      {"a folder that exists", existing, m_desktop + "\\Pictures\\Real\\", real.Path().string() + "/"},
      {"a folder that does not", m_camera, m_desktop + "\\Pictures\\Camera Roll\\", "/Pictures/Camera Roll"},
      {"the root", &m_tree.m_root, m_desktop, "/"},
      {"a virtual item", m_virtual, "", ""},
  };
  for (const Case& c : cases) {
    // A new profile for each row keeps the previous row's entries from hiding what the virtual
    // item leaves behind.
    TempProfile profile;
    m_tree.Select(c.item);
    m_controller.RememberFolder();
    EXPECT_EQ(IniReadString("Folders", "EvidenceQuick", ""), c.quick) << c.name;
    EXPECT_EQ(IniReadString("Folders", "EvidencePath", ""), c.path) << c.name;
  }
}

TEST_F(AttachmentsAddControllerTest, TheRememberedFolderIsSelectedWithFallbacks)
{
  struct Case {
    const char* name;
    std::string quick;
    std::string path;
    FakeTree::Node* selected;
    bool shown;
  };
  std::string upper = m_desktop;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The rows follow the search order: desktop name, display path, quick entry read as a folder
  // path, path entry, then the root. For "\Gone\" with "/Pictures/camera", the display path fails
  // and the path entry selects the node. An empty quick entry stops the search at once, even with
  // a valid path beside it.
  const Case cases[] = {
      {"the desktop in any case", upper, "", &m_tree.m_root, false},
      {"a display path", m_desktop + "\\Pictures\\Camera Roll\\", "", m_camera, false},
      {"a stale display path that is a folder", "/Pictures", "", m_pictures, true},
      {"a stale display path, then the path", m_desktop + "\\Gone\\", "/Pictures/camera", m_lowerCamera, true},
      {"nothing found: the root", m_desktop + "\\Gone\\", "/gone", &m_tree.m_root, false},
      {"nothing remembered", "", "/Pictures", nullptr, false},
  };
  for (const Case& c : cases) {
    TempProfile profile("[Folders]\nEvidenceQuick=" + c.quick + "\nEvidencePath=" + c.path + "\n");
    // Clearing the selection lets the last row prove that the tree was left alone, and keeps one
    // row's result from passing for the next.
    m_tree.m_selected = nullptr;
    m_list.shown.clear();
    EXPECT_EQ(m_controller.SelectRememberedFolder(), c.shown) << c.name;
    EXPECT_EQ(m_tree.m_selected, c.selected) << c.name;
    EXPECT_EQ(m_list.shown.size(), c.shown ? 1u : 0u) << c.name;
  }
}

TEST_F(AttachmentsAddControllerTest, HeaderClicksToggleOrResetTheDirection)
{
  // The first click on column 0 already gives descending, so the controller starts out as sorted
  // by column 0 ascending. A repeated click flips the direction; a new column begins ascending,
  // whatever the last one had.
  m_controller.OnColumnClick(0);
  m_controller.OnColumnClick(0);
  m_controller.OnColumnClick(2);
  m_controller.OnColumnClick(2);
  m_controller.OnColumnClick(1);
  EXPECT_EQ(m_list.sorts, (std::vector<std::pair<int, bool>>{{0, false}, {0, true}, {2, true}, {2, false}, {1, true}}));
}

}  // namespace attachment_lists_test
