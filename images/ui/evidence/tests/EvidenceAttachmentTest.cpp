// What the evidence view shows of an attachment workbook: kind, image page, offered name and the
// metadata form it binds.
#include "images/ui/evidence/EvidenceAttachment.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace evidence_attachment_test {

using namespace evidence_view;

// Property 82 holds the scene type, the number by which an image page is told from other drawings.
std::unique_ptr<kDrawing> Page(const std::string& name, int sceneType)
{
  auto page = std::make_unique<kDrawing>();
  page->Exec_SetName(name);
  page->SetPropertyInt(82, sceneType);
  return page;
}

std::unique_ptr<kDrawing> Wrapper(const std::string& name)
{
  auto wrapper = std::make_unique<kStrmWrapDrawing>();
  wrapper->Exec_SetName(name);
  return wrapper;
}

// The file name says PDF while the scene type says image page, and the scene type wins. The page
// shown and the name offered come from different drawings: the first one, "Notes", is shown
// although its scene type is 3, and the name is that of the page with the image scene type.
TEST(EvidenceAttachment, APhotographShowsItsFirstPageAndOffersTheImagePagesName)
{
  kWrkBk workbook;
  workbook.SetProperty(17, "x.pdf");
  workbook.SetPropertyInt(82, kImagePageScene);
  kDrawing* first = workbook.Exec_AppendDrawing(Page("Notes", 3));
  workbook.Exec_AppendDrawing(Page("IMG_0001", kImagePageScene));
  const ShownAttachment shown = Qry_Shown(workbook);
  EXPECT_EQ(shown.kind, kImagePage);
  EXPECT_EQ(shown.imagePage, first);
  EXPECT_EQ(shown.offeredName, "IMG_0001");
}

// The wrapper is appended second, so its name must be found by the kind of drawing and not by
// position. The bare workbook shows that the extension is matched whatever its case, and that
// without drawings the offered name is empty.
TEST(EvidenceAttachment, AFileShowsNoPageAndOffersItsWrappersName)
{
  kWrkBk workbook;
  workbook.SetProperty(17, "report.pdf");
  workbook.Exec_AppendDrawing(Page("Attachment Metadata", 0));
  workbook.Exec_AppendDrawing(Wrapper("report"));
  const ShownAttachment shown = Qry_Shown(workbook);
  EXPECT_EQ(shown.kind, kPdf);
  EXPECT_EQ(shown.imagePage, nullptr);
  EXPECT_EQ(shown.offeredName, "report");

  kWrkBk bare;
  bare.SetProperty(17, "clip.MP4");
  EXPECT_EQ(Qry_Shown(bare).kind, kVideo);
  EXPECT_EQ(Qry_Shown(bare).offeredName, "");
}

TEST(EvidenceAttachment, TheImageMetadataFormWinsOverTheAttachmentOne)
{
  struct Case {
    const char* name;
    bool image;
    bool attachment;
    const char* bound;
  } cases[] = {
      {"both", true, true, "Image Metadata"},
      {"attachment metadata only", false, true, "Attachment Metadata"},
      {"neither, and no casebook to make one from", false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kWrkBk workbook;
    if (c.attachment)
      workbook.Exec_AppendDrawing(Page("Attachment Metadata", 0));
    // The image form is appended after the attachment form, so in the first case it wins by its
    // name and not by coming first.
    if (c.image)
      workbook.Exec_AppendDrawing(Page("Image Metadata", 0));
    kDrawing* form = Exec_MetadataForm(workbook, nullptr);
    if (c.bound == nullptr) {
      EXPECT_EQ(form, nullptr);
    } else {
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(form->GetName(), c.bound);
    }
  }
}

}  // namespace evidence_attachment_test
