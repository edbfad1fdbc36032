// Attaching files to the frame's casebook (40635 through the add-attachments dialog, 1775 by path)
// and the image thumbnail form refilled from the casebook's images.

#include "control/framecommands/FrameAttachments.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/framecommands/ImageThumbnailForm.h"
#include "control/navigation/FrameNavigation.h"
#include "control/tests/NavigationFrameFake.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/model/AttachmentDrawings.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/AttachmentDrawingMakers.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace frame_attachments_test {
namespace {

using Strings = std::vector<std::string>;

// The navigator bar: whether it has a window, and what it was asked.
class NavigatorFake : public IAttachmentsNavigator {
public:
  // Reads the flag on each call, so a test can take the window away between two calls without
  // building a new navigator.
  bool HasWindow() const override { return window; }
  void RebuildAttachmentsView() override { calls.push_back("rebuild"); }
  void ScrollToAttachment(const std::string& key) override { calls.push_back("scroll " + key); }

  bool window = true;
  // Both kinds of call go into one list, so comparing it checks their order as well as their
  // number. A test that goes on after a check clears it first.
  Strings calls;
};

// Over the model's own workbook class, which attachments are made of.
class FrameAttachmentsTest : public ::testing::Test {
protected:
  // The previous dialog is saved here and the previous maker and drawing services in the members'
  // own initialisers. All three are therefore held before the body installs anything.
  FrameAttachmentsTest() : m_previousDialog(GetAttachmentsAddDialog())
  {
    InstallAttachmentDrawings();
    auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
    workbook.Exec_AppendDrawing(workbook_test::Form("Cover"));
    document.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeCasebook);
  }
  // The body runs before any member is destroyed, so the saved services are still there to be put
  // back, and the casebook is still alive while they change.
  ~FrameAttachmentsTest() override
  {
    SetAttachmentDrawingServices(m_previousDrawings);
    SetAttachmentsAddDialog(m_previousDialog);
    InstallAttachmentsMaker(m_previousParts);
  }

  // The stream is a temporary, so the text is written and the file closed at the end of that
  // statement, before the path is handed to the code that attaches it.
  std::string File(const std::string& name)
  {
    const std::string path = (m_files.Path() / name).string();
    std::ofstream(path) << "notes of the scene";
    return path;
  }

private:
  // The casebooks get the attachments' collection, and files their wrapping drawings.
  static AttachmentsMaker InstallAttachments()
  {
    // The maker has to be read before the install replaces it; afterwards the destructor would
    // have nothing to restore.
    const AttachmentsMaker previous = GetAttachmentsMaker();
    InstallAttachColl();
    return previous;
  }
  // Members are initialised in the order they are declared, so this one installs the attachments'
  // maker before the casebook below is constructed. Moving it under the document would build the
  // casebook with the previous maker in place.
  AttachmentsMaker m_previousParts{InstallAttachments()};
  AttachmentDrawingServices m_previousDrawings{GetAttachmentDrawingServices()};

protected:
  TempGlobals globals;
  TempProfile profile;
  // The frame takes the document's address and the navigation refers to the frame, so these three
  // must stay in this order. They are destroyed in reverse, the document last.
  CCasebookDoc document{std::make_unique<kWrkBk>()};
  NavigationFrameFake frame{&document};
  FrameNavigation navigation{frame};
  NavigatorFake navigator;

private:
  TempFolder m_files{"frame-attachments"};
  AttachmentsAddDialog m_previousDialog;
};

TEST_F(FrameAttachmentsTest, AFileGivenByPathIsAttachedAndNamed)
{
  // The fixture has already appended a page and set a property. This check makes sure that setup
  // left the casebook unmodified, so the flag tested further down can only come from attaching the
  // file.
  ASSERT_FALSE(document.IsModified());
  const std::string name = FrameAttachments::AttachFile(document, File("witness statement.txt"), navigation, navigator);
  EXPECT_EQ(name, "witness statement.txt");
  auto* attachments = dynamic_cast<kAttachColl*>(document.GetAttachColl());
  ASSERT_NE(attachments, nullptr);
  Strings files;
  // A text file is looked up among the other files, not the photos. The list gives GUIDs, which
  // serve below both to find the attachment and as its navigation target.
  attachments->Qry_SortedGuids(kAttachColl::kTypeOtherFile, files);
  ASSERT_EQ(files.size(), 1U);
  kWrkBk* attached = nullptr;
  ASSERT_TRUE(attachments->Qry_ByProperty(kPropGuid, files[0], attached));
  EXPECT_EQ(attached->Qry_Property(17), name) << "the name is the attachment's own";
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(navigator.calls, Strings{"rebuild"}) << "a form page shown: no scrolling";

  // With an attachment shown the navigator scrolls to it after the next one.
  frame.views.insert(FrameView::Attachments);
  // Makes the first attachment the target, with the attachments view present in the frame. The
  // second attach then meets the situation in which scrolling is wanted.
  navigation.ShowNavTarget(kNavAttachments, files[0], name, "", "", true);
  ASSERT_EQ(navigation.Target().kind, kNavAttachments);
  navigator.calls.clear();
  EXPECT_EQ(FrameAttachments::AttachFile(document, File("plan.txt"), navigation, navigator), "plan.txt");
  // The key expected is that of the first attachment, still the one shown, and not that of the
  // plan just added. The rebuild has to come first, since the order in the list is compared too.
  EXPECT_EQ(navigator.calls, (Strings{"rebuild", "scroll " + files[0]}));
  EXPECT_EQ(attachments->GetCount(), 2);
}

TEST_F(FrameAttachmentsTest, NothingIsAttachedWithoutAPathOrANavigatorWindow)
{
  // Each case spoils one condition only. The sketch really exists on disk, so the absent window
  // alone explains its refusal, while the other two cases keep the window and fail on the path.
  const struct {
    const char* name;
    std::string path;
    bool window;
  } cases[] = {
      {"empty path", "", true},
      {"no navigator window", File("sketch.txt"), false},
      {"a path that names no file", "nofolder", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    navigator.window = c.window;
    EXPECT_EQ(FrameAttachments::AttachFile(document, c.path, navigation, navigator), "");
    EXPECT_TRUE(navigator.calls.empty());
    EXPECT_FALSE(document.IsModified());
    // A casebook with no collection at all passes as well as one with an empty collection, so the
    // check does not depend on when the collection is made.
    const IAttachColl* attachments = document.GetAttachColl();
    EXPECT_TRUE(!attachments || attachments->IsEmpty());
  }
}

TEST_F(FrameAttachmentsTest, TheDialogsOkRebuildsTheNavigatorAndCancelLeavesIt)
{
  // The dialog captures this by reference, so changing it later turns the answer from Cancel to OK
  // without installing another dialog.
  bool ok = false;
  int shown = 0;
  SetAttachmentsAddDialog([&](CCasebookDoc& on) {
    EXPECT_EQ(&on, &document);
    ++shown;
    return ok;
  });
  FrameAttachments::AddAttachments(document, navigation, navigator);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(navigator.calls.empty()) << "cancelled";

  ok = true;
  FrameAttachments::AddAttachments(document, navigation, navigator);
  EXPECT_EQ(navigator.calls, Strings{"rebuild"}) << "no attachment shown: no scrolling";

  // The answer is still OK at this point, so a silent navigator can only be due to the empty
  // function. Calling an empty std::function would throw, so the command has to test for it.
  SetAttachmentsAddDialog({});
  navigator.calls.clear();
  FrameAttachments::AddAttachments(document, navigation, navigator);
  EXPECT_TRUE(navigator.calls.empty()) << "no dialog installed";
}

// The zeruriz names its image thumbnail form; the casebook holds that form with rows of two evidence
// links each, whose template comes from the zeruriz master's page; images are photo attachments.
class ImageThumbnailFormTest : public FrameAttachmentsTest {
protected:
  static constexpr WORD kLinkEvidGuid = 61;

  // The sources installed here capture this fixture and read its members only when they are
  // called. That lets a test change the form's name or look at the busy calls after construction.
  ImageThumbnailFormTest()
      : m_zerurizs(ZerurizFolder()),
        m_previousList(SetZerurizListSource([this] { return &m_zerurizs; })),
        m_previousBusy(SetBusyIndicator([this](bool busy) { busyCalls.push_back(busy); }))
  {
    // The file gives the forms folder an entry of this name. Its text is never parsed, because the
    // fixture's loader ignores the path and builds the zeruriz in memory.
    std::ofstream(m_forms.Path() / "Incident.brfs") << "zeruriz";
    TwoLinkRow(master, 5000);
    m_previousRows = SetFormRowServices({});
    // Hands out clones of the master page's row whatever casebook and form name it is asked for;
    // only the template's name and the anchor are passed on.
    m_previousSource = InstallRowTemplateSource([this](ICasebookDocument*, const std::string&, const std::string& name,
                                                       std::int32_t anchor, std::vector<std::unique_ptr<kShape>>& lines,
                                                       std::vector<std::unique_ptr<kShape>>& entries,
                                                       std::unique_ptr<kShape>& region) {
      return master.drawing->GetFormHelper()->Qry_TemplateClone(name, anchor, lines, entries, region);
    });
  }
  // The installed functions point into this object, so they are taken out while the master page
  // and the zeruriz cache still exist. The base class then restores the attachment services.
  ~ImageThumbnailFormTest() override
  {
    InstallRowTemplateSource(m_previousSource);
    SetFormRowServices(m_previousRows);
    SetBusyIndicator(m_previousBusy);
    SetZerurizListSource(m_previousList);
  }

  // A row region at the top holding two evidence links.
  static void TwoLinkRow(FormPage& on, std::int32_t top)
  {
    // Heights count upwards, so the bottom is the smaller number. For a top of 700 the region runs
    // from 700 down to 600 and both links from 690 to 610, one at 10 to 490 across and the other
    // at 510 to 990.
    on.AddRegion("DYNROWCONTENT", SRect(0, top, 1000, top - 100));
    on.Add<fiEvidLink>(on.Entry(), SRect(10, top - 10, 490, top - 90));
    on.Add<fiEvidLink>(on.Entry(), SRect(510, top - 10, 990, top - 90));
  }
  // A casebook of the zeruriz with a cover page.
  CCasebookDoc& NewCasebook()
  {
    // The vector holds pointers, so the reference returned stays valid when a later casebook makes
    // the vector grow.
    auto& casebook = *m_casebooks.emplace_back(std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>()));
    dynamic_cast<kWrkBk&>(*casebook.GetWrkBk()).Exec_AppendDrawing(workbook_test::Form("Cover"));
    casebook.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeCasebook);
    casebook.SetDocProperty(1, "Incident.brfs");
    return casebook;
  }
  // The thumbnail form in the casebook, with `rows` rows whose links hold stale images.
  static kDrawing& ThumbnailForm(CCasebookDoc& casebook, int rows,
                                 const std::string& nameInZeruriz = "IMAGE THUMBNAILS")
  {
    FormPage page;
    // Rows are 100 high and start 100 apart, so three of them have their tops at 700, 600 and 500
    // and touch without overlapping.
    for (int i = 0; i < rows; ++i)
      TwoLinkRow(page, 700 - 100 * i);
    std::vector<kShape*> links;
    page.Entry().Qry_Shapes().Qry_AllShapes(links);
    // Marking the links beforehand tells three outcomes apart: a row left alone keeps the stale
    // mark, a refilled link has an image, and an unused link is empty.
    for (kShape* link : links)
      link->SetProperty(kLinkEvidGuid, "{stale}");
    page.drawing->SetPropertyInt(82, 1);
    // This name is what ties the form to the zeruriz. It is in capitals while the zeruriz says
    // "Image Thumbnails", so the match must ignore case, and the drawing's own name below is
    // different, so it cannot be what matched.
    page.drawing->SetProperty(1003, nameInZeruriz);
    page.drawing->Exec_SetName("Thumbnails");
    return *dynamic_cast<kWrkBk&>(*casebook.GetWrkBk()).Exec_AppendDrawing(std::move(page.drawing));
  }
  // Photo attachments {image-1} to {image-count}, listed last first: their order numbers sort them.
  static void AddImages(CCasebookDoc& casebook, int count)
  {
    auto* attachments = dynamic_cast<kAttachColl*>(casebook.GetAttachColl());
    ASSERT_NE(attachments, nullptr);
    for (int i = 1; i <= count; ++i) {
      auto image = std::make_unique<kWrkBk>();
      image->SetProperty(kPropGuid, "{image-" + std::to_string(i) + "}");
      image->SetPropertyInt(kPropSceneType, kAttachColl::kTypePhoto);
      image->SetPropertyInt(kAttachColl::kPropOrder, i);
      // Inserting at the head leaves three images listed as 3, 2, 1. Only sorting by the order
      // number gives the 1, 2, 3 that the tests expect.
      attachments->InsertHead(std::move(image));
    }
  }
  // The images of each row's links in row order, "" for an empty link.
  static std::vector<Strings> Pages(kDrawing& form)
  {
    std::vector<kFormRowHelper*> rows;
    form.GetFormHelper()->Qry_Rows(rows);
    std::vector<Strings> pages;
    for (kFormRowHelper* row : rows) {
      Strings& links = pages.emplace_back();
      for (DWORD id : row->Qry_EntryIds()) {
        kShape* link = nullptr;
        // An id with no shape in the layer adds nothing, not even an empty string. A row that lost
        // a link thus comes out shorter and fails the comparison.
        if (form.Qry_Layer("Form Entry")->Qry_Shapes().Qry_FindById(id, link))
          links.push_back(link->Qry_Property(kLinkEvidGuid));
      }
    }
    return pages;
  }

  FormPage master;
  std::vector<std::unique_ptr<CCasebookDoc>> m_casebooks;
  std::vector<bool> busyCalls;
  std::string thumbnailsName = "Image Thumbnails";

private:
  ZerurizServices ZerurizFolder()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.Path().string(); };
    // The name is copied into the zeruriz when it is loaded. A later change of the member shows
    // only once the cache has dropped the loaded one and asks again.
    services.loadZerurizFromFile = [this](const std::string&, int) -> std::shared_ptr<ICasebookDocument> {
      auto zeruriz = std::make_shared<CCasebookDoc>(std::make_unique<kWrkBk>());
      zeruriz->SetDocProperty(1, "Incident.brfs");
      zeruriz->SetDocProperty(18, thumbnailsName);
      return zeruriz;
    };
    return services;
  }

  TempFolder m_forms{"thumbnail-zerurizs"};

protected:
  // Declared after the forms folder, so the folder exists before the cache and outlives it, and
  // before the saved list source, whose initialiser installs a function returning this cache's
  // address.
  ZerurizCache m_zerurizs;

private:
  ZerurizListSource m_previousList;
  BusyIndicator m_previousBusy;
  FormRowServices m_previousRows;
  RowTemplateSource m_previousSource;
};

TEST_F(ImageThumbnailFormTest, TheRowsAreRebuiltPageByPageFromTheSortedImages)
{
  // Two links to a row make the expected count the images halved and rounded up, but at least one:
  // five images give three rows, four give two, none gives one. The cases cover keeping, adding
  // and removing rows.
  const struct {
    const char* name;
    int rowsBefore;
    int images;
    std::vector<Strings> pages;
  } cases[] = {
      {"three rows, five images", 3, 5, {{"{image-1}", "{image-2}"}, {"{image-3}", "{image-4}"}, {"{image-5}", ""}}},
      {"one row, four images", 1, 4, {{"{image-1}", "{image-2}"}, {"{image-3}", "{image-4}"}}},
      {"three rows, no image: one empty row left", 3, 0, {{"", ""}}},
      {"two rows, two images", 2, 2, {{"{image-1}", "{image-2}"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCasebookDoc& casebook = NewCasebook();
    kDrawing& form = ThumbnailForm(casebook, c.rowsBefore);
    AddImages(casebook, c.images);
    busyCalls.clear();
    RefillImageThumbnailForm(casebook, navigation);
    EXPECT_EQ(Pages(form), c.pages);
    EXPECT_EQ(busyCalls, (std::vector<bool>{true, false})) << "with a wait cursor";
  }
}

TEST_F(ImageThumbnailFormTest, TheFormShownInFormEntryIsShownAgainWithForce)
{
  // The fixture's own casebook is used here, since it is the one the frame and its navigation were
  // built on.
  document.SetDocProperty(1, "Incident.brfs");
  frame.views.insert(FrameView::FormEntry);
  kDrawing& form = ThumbnailForm(document, 1);
  AddImages(document, 1);
  navigation.ShowNavTarget(kNavFormEntry, std::to_string(form.Qry_Id()), form.GetName(), "", "", false);
  // Empties what the frame recorded for the first showing, so that whatever the next call returns
  // comes from the refill alone.
  frame.Take();
  RefillImageThumbnailForm(document, navigation);
  EXPECT_FALSE(frame.Take().empty()) << "shown again although it is the page shown";

  const kDrawing* cover = dynamic_cast<kWrkBk&>(*document.GetWrkBk()).Qry_DrawingAt(0);
  navigation.ShowNavTarget(kNavFormEntry, std::to_string(cover->Qry_Id()), cover->GetName(), "", "", false);
  frame.Take();
  RefillImageThumbnailForm(document, navigation);
  EXPECT_TRUE(frame.Take().empty()) << "another page shown: nothing to show again";
  EXPECT_EQ(Pages(form), (std::vector<Strings>{{"{image-1}", ""}}));
}

TEST_F(ImageThumbnailFormTest, NothingChangesWithoutTheZerurizsFormName)
{
  CCasebookDoc& casebook = NewCasebook();
  kDrawing& form = ThumbnailForm(casebook, 2, "Other Form");
  AddImages(casebook, 3);
  RefillImageThumbnailForm(casebook, navigation);
  EXPECT_EQ(Pages(form), (std::vector<Strings>{{"{stale}", "{stale}"}, {"{stale}", "{stale}"}})) << "no such form";

  thumbnailsName.clear();
  // The cached zeruriz still carries the old name. Without freeing it the second half would find
  // the form and refill it.
  m_zerurizs.FreeZerurizs();
  CCasebookDoc& unnamed = NewCasebook();
  kDrawing& named = ThumbnailForm(unnamed, 1);
  RefillImageThumbnailForm(unnamed, navigation);
  EXPECT_EQ(Pages(named), (std::vector<Strings>{{"{stale}", "{stale}"}})) << "the zeruriz names no form";
  // Never cleared in this test, so it covers both refills: neither turned the busy indicator on
  // before giving up.
  EXPECT_TRUE(busyCalls.empty());
}

}  // namespace
}  // namespace frame_attachments_test
