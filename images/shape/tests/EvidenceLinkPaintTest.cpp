// An evidence link of a form page painting a real photograph: with start-up's image services installed,
// the item has the image shape build its annotated picture, fitted into the item and centred on it, on
// a page output and in print.
#include "casebook/document/CCasebookDoc.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/libraries/ImageServices.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiEvidLink.h"
#include "forms/tests/PaintSurface.h"
#include "geometry/figures/closed/cfRect.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "images/startup/ImagesStartup.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ImageShapeServices.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace image_shape_test {
namespace {

// The corner pictures' middle grey.
constexpr COLORREF kGrey = 0x808080;

// A casebook whose form page "Form" holds the evidence link "Photo" over 3000 x 2000 units, linked to
// an attached photograph: a 4 x 2 picture with its corner colours, as a real image shape. The item is
// painted on a 300 x 200 surface it fills.
class EvidenceLinkPaintTest : public ImageShapeFixture, protected PaintSurface {
protected:
  static constexpr DWORD kFormId = 7;

  EvidenceLinkPaintTest() : PaintSurface(300, 200)
  {
    InstallImages(m_hooks);
    RegisterShapeCmdKinds();
    RegisterRecalcCmdKinds();
    InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
    auto owned = std::make_unique<kWrkBk>();
    m_workbook = owned.get();
    m_casebook = std::make_unique<CCasebookDoc>(std::move(owned));
    auto page = std::make_unique<kDrawing>("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
    page->SetPropertyInt(kDrawing::kPropSceneType, 1);
    m_form = m_workbook->Exec_AddDrawing(std::move(page), nullptr);
    m_form->SetId(kFormId);
    auto item = std::make_unique<fiEvidLink>(cfRect(SRect(0, 2000, 3000, 0)), "Photo");
    m_link = item.get();
    m_form->Exec_AddLayer("Form Entry")->Exec_AddShape(std::move(item), false);
    m_link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
    Attach();
    Clear();
  }
  ~EvidenceLinkPaintTest() override
  {
    InstallImageServices(m_previousImages);
    SetImageShapeServices(m_previousShapes);
  }

  // The photograph as the attachment "G-1": an image page holding the picture in a frame 1000 wide.
  void Attach()
  {
    std::string error;
    std::unique_ptr<kShape> image =
        GetImageShapeServices().fromFileInFrame(Picture("dsc01.png"), SRect(0, 500, 1000, 0), error);
    ASSERT_NE(image, nullptr) << error;
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kPropGuid, "G-1");
    attachment->SetPropertyInt(kPropSceneType, 10);
    auto page = std::make_unique<kDrawing>("Photo", kDgmScale());
    page->SetPropertyInt(kDrawing::kPropSceneType, fiEvidLink::kImageScene);
    page->Exec_AddLayer("image")->Exec_AddShape(std::move(image), false);
    attachment->Exec_AppendDrawing(std::move(page));
    m_casebook->GetAttachments()->InsertTail(std::move(attachment));
  }

  // Paints the item filling the surface, as page output or in print.
  void Paint(bool printing, bool pageOutput)
  {
    SDC dc(&device, m_form->Qry_Scale(), printing);
    dc.SetDocContext(m_casebook.get(), kFormId, m_workbook);
    dc.Exec_FitRect(RECT{0, 0, m_width, m_height}, m_link->Qry_Bounds(), 0);
    dc.SetPageTargetFlag(pageOutput);
    m_link->Draw(dc);
  }

  // The 2:1 picture fitted into the 3:2 surface spans its width and the middle 150 rows: grey inside
  // with a corner colour at each corner, the paper above and below.
  void ExpectFittedAndCentred() const
  {
    EXPECT_EQ(bitmap.GetPixel(150, 100) & 0xFFFFFF, kGrey) << "the picture's middle";
    EXPECT_EQ(bitmap.GetPixel(150, 10) & 0xFFFFFF, kSurface) << "the paper above";
    EXPECT_EQ(bitmap.GetPixel(150, 190) & 0xFFFFFF, kSurface) << "the paper below";
    EXPECT_EQ(bitmap.GetPixel(10, 40) & 0xFFFFFF, kTopLeft);
    EXPECT_EQ(bitmap.GetPixel(290, 40) & 0xFFFFFF, kTopRight);
    EXPECT_EQ(bitmap.GetPixel(10, 160) & 0xFFFFFF, kBottomLeft);
    EXPECT_EQ(bitmap.GetPixel(290, 160) & 0xFFFFFF, kBottomRight);
  }

  ModuleHooks m_hooks;
  TempGlobals m_globals;
  std::unique_ptr<CCasebookDoc> m_casebook;
  kWrkBk* m_workbook = nullptr;
  kDrawing* m_form = nullptr;
  fiEvidLink* m_link = nullptr;

private:
  SavedCasebookParts m_previousParts;
  ImageServices m_previousImages = GetImageServices();
  ImageShapeServices m_previousShapes = GetImageShapeServices();
};

TEST_F(EvidenceLinkPaintTest, PageOutputPaintsThePhotographFittedAndCentred)
{
  Paint(false, true);
  ExpectFittedAndCentred();
}

TEST_F(EvidenceLinkPaintTest, PrintPaintsThePhotographFittedAndCentred)
{
  Paint(true, false);
  ExpectFittedAndCentred();
}

TEST_F(EvidenceLinkPaintTest, AMissingAttachmentPaintsNothing)
{
  m_link->SetProperty(formItem::kPropLinkEvidGuid, "G-2");
  Paint(false, true);
  EXPECT_EQ(Painted(), 0);
}

}  // namespace
}  // namespace image_shape_test
