/*
 * Checks the attachment list in its details and thumbnail views. In thumbnail view, DisplayFolder
 * gives the items placeholders and starts a worker, whose finished pictures arrive as queued
 * events on the main thread. A result therefore changes the list only while the test dispatches
 * events, and TakeThumbnail accepts it only if it still fits an item. Most tests write files of
 * known colours and read single pixels back to tell placeholder, picture and type icon apart.
 * Others cover the end of the worker, the columns, the selection and folders that cannot be read.
 */
#include "images/ui/lists/CShellListCtrlThumbs.h"

#include "core/display/kFileBrowseItem.h"
#include "core/language/FileListHeaders.h"
#include "images/ui/lists/CThreadCreateThumbnails.h"
#include "images/ui/lists/tests/ListTestSupport.h"
#include "imaging/kISImageExtended.h"
#include "tests/support/DispatchUntil.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/weakref.h>

namespace attachment_lists_test {

class ThumbnailListTest : public ::testing::Test {
protected:
  ThumbnailListTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(500, 400)))
  {
    m_list = new CShellListCtrlThumbs();
    m_list->Create(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    m_frame->Show();
  }
  ~ThumbnailListTest() override
  {
    // The test that destroys the frame itself sets this to null, which avoids a second Destroy.
    if (m_frame)
      m_frame->Destroy();
  }

  std::string In(const std::string& name) const { return (m_folder.Path() / name).string(); }
  std::vector<std::string> ItemTexts() const
  {
    std::vector<std::string> texts;
    for (long item = 0; item < m_list->GetItemCount(); ++item)
      texts.push_back(m_list->GetItemText(item).utf8_string());
    return texts;
  }
  // Gives the item's index into the image list in use, or -1 when there is no such item.
  int ItemImage(long item) const
  {
    wxListItem info;
    info.SetId(item);
    info.SetMask(wxLIST_MASK_IMAGE);
    return m_list->GetItem(info) ? info.GetImage() : -1;
  }
  // The colour at (x, y) of the thumbnail that the item shows.
  wxColour ThumbnailPixel(long item, int x, int y) const
  {
    const wxImage image = m_list->Qry_Thumbnails().GetBitmap(ItemImage(item)).ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
  // Waits until the worker made `count` thumbnails, then takes in their results, which it queued
  // before counting them.
  void WaitForThumbnails(int count)
  {
    // A failing ASSERT leaves only this helper, not the test that called it, so the pixel checks
    // of the test still run after a timeout.
    ASSERT_TRUE(DispatchUntil([&] { return m_list->Qry_MadeCount() >= count; }));
    DispatchPendingEvents();
  }

  AttachmentListEnvironment m_environment;
  TempFolder m_folder{"quenda-thumbs"};
  wxFrame* m_frame;
  CShellListCtrlThumbs* m_list = nullptr;
};

const wxColour kGrey(128, 128, 128);
const wxColour kWhite(255, 255, 255);

TEST_F(ThumbnailListTest, PlaceholdersFirstThenEachPictureAsItArrives)
{
  AttachmentListEnvironment::WritePicture(m_folder.Path() / "a-red.png", RGB(200, 0, 0));
  WriteWholeFile(m_folder.Path() / "b-broken.png", "not a picture");
  WriteWholeFile(m_folder.Path() / "c-letter.pdf", "%PDF-1.4");

  // No events are dispatched from here to WaitForThumbnails. Results that are ready early stay
  // queued, so the placeholder checks do not depend on the worker's speed.
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 0xFFFF, true), S_OK);
  ASSERT_EQ(m_list->GetItemCount(), 3);
  EXPECT_FALSE(m_list->InReportView());
  ASSERT_EQ(m_list->Qry_Thumbnails().GetImageCount(), 3);
  // Before any result is taken in, every item shows the white placeholder in its grey frame.
  for (long item = 0; item < 3; ++item) {
    // A thumbnail measures 100 x 100, so (0, 0) and (99, 99) are opposite corners of the frame and
    // (50, 50) lies in the middle.
    EXPECT_EQ(ThumbnailPixel(item, 0, 0), kGrey) << item;
    EXPECT_EQ(ThumbnailPixel(item, 99, 99), kGrey) << item;
    EXPECT_EQ(ThumbnailPixel(item, 50, 50), kWhite) << item;
  }

  // The count reaches three although one picture is damaged and one file is a PDF, so files
  // without a readable picture are counted too.
  WaitForThumbnails(3);
  EXPECT_EQ(ThumbnailPixel(0, 50, 50), wxColour(200, 0, 0)) << "the picture";
  EXPECT_EQ(ThumbnailPixel(1, 50, 50), wxColour(0, 160, 0)) << "a damaged picture shows its type icon";
  EXPECT_EQ(ThumbnailPixel(1, 0, 0), kGrey);
  // This point lies inside the frame but outside the icon, which shows that the icon is not
  // stretched over the thumbnail.
  EXPECT_EQ(ThumbnailPixel(1, 20, 20), kWhite) << "centred on white";
  EXPECT_EQ(ThumbnailPixel(2, 50, 50), wxColour(0, 160, 0));
  // The desktop was only ever asked on this thread.
  for (const std::thread::id thread : m_environment.m_types->iconThreads)
    EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(ThumbnailListTest, DetailsViewStartsNoWorkerAndShowsSmallIcons)
{
  AttachmentListEnvironment::WritePicture(m_folder.Path() / "a.png", RGB(200, 0, 0));
  WriteWholeFile(m_folder.Path() / "b.pdf", "%PDF");
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 0xFFFF, false), S_OK);
  EXPECT_TRUE(m_list->InReportView());
  EXPECT_FALSE(m_list->Qry_HasWorker());
  // The thumbnail list stays empty here; the icons live in the separate small image list, one for
  // each of the two files.
  EXPECT_EQ(m_list->Qry_Thumbnails().GetImageCount(), 0);
  const wxImageList* small = m_list->GetImageList(wxIMAGE_LIST_SMALL);
  ASSERT_NE(small, nullptr);
  ASSERT_EQ(small->GetImageCount(), 2);
  const wxImage icon = small->GetBitmap(ItemImage(1)).ConvertToImage();
  EXPECT_EQ(icon.GetWidth(), 16);
  // In an icon 16 pixels wide, (8, 8) is at the centre.
  EXPECT_EQ(wxColour(icon.GetRed(8, 8), icon.GetGreen(8, 8), icon.GetBlue(8, 8)), wxColour(0, 160, 0));
}

TEST_F(ThumbnailListTest, AFolderSwitchedAwayFromNeverShowsItsThumbnails)
{
  TempFolder first("quenda-thumbs-first");
  // Four large pictures give the worker enough to do that it may still be busy when the folder
  // changes.
  for (const char* name : {"p.png", "q.png", "r.png", "s.png"})
    AttachmentListEnvironment::WritePicture(first.Path() / name, RGB(200, 0, 0), 800, 600);
  // The second folder's files have no icon and no picture: their placeholders stay.
  m_environment.m_types->iconless = {".txt"};
  for (const char* name : {"p.txt", "q.txt"})
    WriteWholeFile(m_folder.Path() / name, "text");

  ASSERT_EQ(m_list->DisplayFolder(first.Path().string(), 1, true), S_OK);
  // This follows with no events handled in between, so results of the first folder can still be on
  // their way.
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 0xFFFF, true), S_OK);
  // Half a second of event handling lets late results arrive. The items 0 and 1 exist in both
  // folders, so a check of the index alone would let a red picture through.
  DispatchUntil([] { return false; }, std::chrono::milliseconds(500));
  ASSERT_EQ(m_list->GetItemCount(), 2);
  for (long item = 0; item < 2; ++item)
    EXPECT_EQ(ThumbnailPixel(item, 50, 50), kWhite) << item;
}

TEST_F(ThumbnailListTest, AResultThatNoLongerMatchesIsDropped)
{
  AttachmentListEnvironment::WritePicture(m_folder.Path() / "a.png", RGB(200, 0, 0));
  AttachmentListEnvironment::WritePicture(m_folder.Path() / "b.png", RGB(0, 0, 200));
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 0xFFFF, true), S_OK);
  // The real thumbnails have to be in place first; otherwise one arriving later could cover up a
  // wrongly accepted result.
  WaitForThumbnails(2);
  // Black occurs in neither thumbnail, so a result taken by mistake is visible at once.
  const auto blackPicture = [] {
    auto picture = std::make_shared<kISImageExtended>();
    picture->Create(100, 100, 24);
    picture->Fill(RGB(0, 0, 0));
    return picture;
  };
  struct Case {
    const char* name;
    kThumbnailReadyData result;
  };
  // A result needs an index within the items, the path of exactly that item and a picture with
  // content. With two items, index 2 is the first one out of range. The third row has a valid
  // index and a valid path that do not belong together.
  const Case cases[] = {
      {"index past the items", {2, In("b.png"), blackPicture()}},
      {"negative index", {-1, In("a.png"), blackPicture()}},
      {"another item's path", {0, In("b.png"), blackPicture()}},
      {"another folder's file", {0, "/elsewhere/a.png", blackPicture()}},
      {"no picture", {0, In("a.png"), nullptr}},
      {"empty picture", {0, In("a.png"), std::make_shared<kISImageExtended>()}},
  };
  for (const Case& c : cases) {
    m_list->TakeThumbnail(c.result);
    EXPECT_EQ(ThumbnailPixel(0, 50, 50), wxColour(200, 0, 0)) << c.name;
    EXPECT_EQ(ThumbnailPixel(1, 50, 50), wxColour(0, 0, 200)) << c.name;
  }
  // The same black picture is accepted once index and path agree, so the rows above failed on
  // their mismatch and not on the picture.
  m_list->TakeThumbnail({0, In("a.png"), blackPicture()});
  EXPECT_EQ(ThumbnailPixel(0, 50, 50), wxColour(0, 0, 0)) << "a matching result replaces the image";
}

TEST_F(ThumbnailListTest, DestroyingTheListEndsTheWorker)
{
  // Six pictures of 1200 x 900 keep the worker occupied while the window goes away.
  for (int i = 0; i < 6; ++i)
    AttachmentListEnvironment::WritePicture(m_folder.Path() / ("p" + std::to_string(i) + ".png"), RGB(9, 9, 9), 1200,
                                            900);
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 1, true), S_OK);
  ASSERT_TRUE(m_list->Qry_HasWorker());
  // A weak reference becomes null when the window is destroyed, so it can be asked safely after
  // the list is gone.
  const wxWeakRef<CShellListCtrlThumbs> list(m_list);
  // Destroy on a top-level window only schedules the deletion, which is why events are dispatched
  // below.
  m_frame->Destroy();
  m_frame = nullptr;
  EXPECT_TRUE(DispatchUntil([&] { return !list; })) << "the list and its worker are gone";
}

TEST(ThumbnailMailboxTest, ResultsAfterDetachingAreFreedByTheWorker)
{
  int received = 0;
  // Deliver hands the result to this function and returns true until Detach is called. After that
  // it returns false without calling it, and the result is freed through its unique_ptr.
  ThumbnailMailbox mailbox([&](std::unique_ptr<kThumbnailReadyData>) { ++received; });
  EXPECT_TRUE(mailbox.Deliver(std::make_unique<kThumbnailReadyData>()));
  mailbox.Detach();
  EXPECT_FALSE(mailbox.Deliver(std::make_unique<kThumbnailReadyData>()));
  EXPECT_EQ(received, 1);
}

TEST_F(ThumbnailListTest, ColumnsAndSelectedItems)
{
  std::string name;
  std::string type;
  std::string date;
  std::string size;
  LoadFileListHeaders(name, type, date, size);
  // The columns run name, size, type, date, while LoadFileListHeaders fills its arguments as name,
  // type, date, size.
  const std::string titles[] = {name, size, type, date};
  for (int column = 0; column < 4; ++column) {
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
    ASSERT_TRUE(m_list->GetColumn(column, header));
    EXPECT_EQ(header.GetText().utf8_string(), titles[column]) << column;
    EXPECT_EQ(header.GetAlign(), column == 1 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT) << column;
  }

  // A name of 120 letters is wider than half the list, so the limit on the column width takes
  // effect.
  const std::string longName(120, 'n');
  for (const std::string& file : {std::string("a.pdf"), std::string("b.pdf"), longName + ".pdf"})
    WriteWholeFile(m_folder.Path() / file, "%PDF");
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 2, false), S_OK);
  // With a client width of 400 the column would get 200 + 24 pixels plus the width of a vertical
  // scroll bar.
  EXPECT_EQ(m_list->GetColumnWidth(0),
            m_list->GetClientSize().GetWidth() / 2 + 24 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X))
      << "the name column is at most half the window, + 24";

  // Selected from last to first on purpose: GetSelectedItems returns list order, not the order of
  // selection.
  m_list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  m_list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  std::vector<std::shared_ptr<kFileBrowseItem>> items;
  m_list->GetSelectedItems(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->path, In("a.pdf"));
  EXPECT_EQ(items[0]->name, "a.pdf (desktop)");
  EXPECT_EQ(items[0]->typeName, ".pdf document");
  EXPECT_EQ(items[1]->path, In(longName + ".pdf"));
}

TEST_F(ThumbnailListTest, BackFromThumbnailsTheDetailsShowEveryColumn)
{
  WriteWholeFile(m_folder.Path() / "a.pdf", "%PDF");
  // The folder is shown as thumbnails first, so the columns have to be filled again after the
  // switch back.
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 0xFFFF, true), S_OK);
  ASSERT_FALSE(m_list->InReportView());
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 0xFFFF, false), S_OK);
  ASSERT_TRUE(m_list->InReportView());
  ASSERT_EQ(m_list->GetItemCount(), 1);
  EXPECT_EQ(m_list->GetItemText(0, ShellFileList::kName).utf8_string(), "a.pdf (desktop)");
  // Size and date depend on the system, so they are only required to be present.
  EXPECT_FALSE(m_list->GetItemText(0, ShellFileList::kSize).empty());
  EXPECT_EQ(m_list->GetItemText(0, ShellFileList::kType).utf8_string(), ".pdf document");
  EXPECT_FALSE(m_list->GetItemText(0, ShellFileList::kDate).empty());
}

TEST_F(ThumbnailListTest, HeadlessTheListShowsTheFallbackNames)
{
  // Without a provider the name is the plain file name and the type comes from the last extension
  // in capitals, so "scan.tif.bak" becomes "BAK File" and the "tif" part plays no role.
  SetFileTypeProvider(nullptr);
  WriteWholeFile(m_folder.Path() / "scan.tif.bak", "x");
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 0xFFFF, false), S_OK);
  ASSERT_EQ(m_list->GetItemCount(), 1);
  EXPECT_EQ(m_list->GetItemText(0).utf8_string(), "scan.tif.bak");
  EXPECT_EQ(m_list->GetItemText(0, 2).utf8_string(), "BAK File");
}

TEST_F(ThumbnailListTest, AFolderThatCannotBeReadLeavesTheListEmpty)
{
  WriteWholeFile(m_folder.Path() / "a.pdf", "%PDF");
  // Filling the list first shows that a failed read removes the old items.
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string(), 0xFFFF, false), S_OK);
  EXPECT_TRUE(FAILED(m_list->DisplayFolder(In("missing"), 0xFFFF, true)));
  EXPECT_EQ(m_list->GetItemCount(), 0);
  // The call with a path alone reports failure as false, whereas the HRESULT of the longer form is
  // non-zero on failure.
  EXPECT_FALSE(m_list->DisplayFolder(In("missing"))) << "the tree's way in reports the failure";
}

}  // namespace attachment_lists_test
