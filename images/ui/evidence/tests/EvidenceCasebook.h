/*
 * Builds a casebook document in memory and fills it with two attachment workbooks, so that tests
 * can open them by key. The constructor installs the shape, form, attachment and image services
 * before it makes the document, and Attach then inserts the photograph ahead of the PDF. Building
 * the photograph also sets m_page and m_photoForm, which point into the workbook built last. The
 * destructor releases the document first and then puts the earlier image services back.
 */
#pragma once
// What the evidence view's tests share: a casebook with a photograph (an image page holding a picture,
// and its "Image Metadata" form) and a PDF (its "Attachment Metadata" form and the drawing that wraps
// the file) attached, with the services their windows need.

#include "casebook/document/CCasebookDoc.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "forms/items/fiText.h"
#include "forms/startup/FormServices.h"
#include "geometry/figures/closed/cfRect.h"
#include "images/shape/ImageShapeInstall.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "shapes/seams/ImageShapeServices.h"

#include <memory>
#include <string>

namespace evidence_casebook {

inline constexpr const char* kPhoto = "7d1c0a52-photo";
inline constexpr const char* kPdf = "7d1c0a52-pdf";
// The properties are addressed by number. This one holds the key by which the view finds an
// attachment.
inline constexpr WORD kGuid = 60;
inline constexpr WORD kFile = 17;
inline constexpr WORD kSceneType = 82;
inline constexpr WORD kPageWidth = 1010;
inline constexpr WORD kPageHeight = 1011;

class EvidenceCasebook : public image_shape_test::ImageShapeFixture {
protected:
  EvidenceCasebook()
  {
    RegisterShapeCmdKinds();
    InstallFormServices();
    InstallAttachColl();
    // The current services are saved before the next call replaces them. Taken later, the copy
    // would hold the replacement.
    m_previousImages = GetImageShapeServices();
    InstallImageShape();
    m_document = std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>());
    // The unique pointer is the document's only owner, so the document must not delete itself when
    // its last view goes.
    m_document->m_bAutoDelete = false;
    Attach(8.5, 11);
  }
  ~EvidenceCasebook() override
  {
    m_document.reset();
    SetImageShapeServices(m_previousImages);
  }

  // The casebook's attachments made again: the photograph's form of the size in inches, then the PDF.
  void Attach(double formWidth, double formHeight)
  {
    kAttachColl* attachments = m_document->GetAttachments();
    attachments->RemoveAll();
    // The order matters: a view that opens with no key shows the first attachment, which has to be
    // the photograph.
    attachments->InsertTail(PhotoWorkbook(formWidth, formHeight));
    attachments->InsertTail(PdfWorkbook());
  }

  // The page size is stored as text in inches, so 8.5 is written as 8.500000.
  static std::unique_ptr<kDrawing> Form(const std::string& name, double width, double height)
  {
    auto form = std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
    form->SetPropertyInt(kSceneType, 1);
    form->SetProperty(kPageWidth, std::to_string(width));
    form->SetProperty(kPageHeight, std::to_string(height));
    kLayer* layer = form->Exec_AddLayer("Form Entry");
    layer->Exec_AddShape(std::make_unique<fiText>(cfRect(SRect(0, 1000, 2000, 600)), "Taken by"), false);
    return form;
  }

  std::unique_ptr<CObject> PhotoWorkbook(double formWidth, double formHeight)
  {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kGuid, kPhoto);
    workbook->SetProperty(kFile, "IMG_0001.jpg");
    workbook->SetPropertyInt(kSceneType, 10);
    auto page = std::make_unique<kDrawing>();
    page->Exec_SetName("IMG_0001");
    page->SetPropertyInt(kSceneType, 10);
    kLayer* image = page->Exec_AddLayer("Image");
    // A second layer gives the view a choice, so a test that finds "Image" active has checked
    // something.
    page->Exec_AddLayer("Notes");
    auto picture = std::make_unique<kImage>();
    std::string error;
    EXPECT_TRUE(picture->LoadFromPath(Picture("photo.png"), error)) << error;
    picture->SetProperty(kImage::kFileProperty, "");
    image->Exec_AddShape(std::move(picture), false);
    // The page is appended before the form, as the view shows a photograph workbook's first
    // drawing.
    m_page = workbook->Exec_AppendDrawing(std::move(page));
    m_photoForm = workbook->Exec_AppendDrawing(Form("Image Metadata", formWidth, formHeight));
    return workbook;
  }

  static std::unique_ptr<CObject> PdfWorkbook()
  {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kGuid, kPdf);
    workbook->SetProperty(kFile, "report.pdf");
    // The drawing that wraps the file comes first, as in an attachment the casebook made.
    auto wrapper = std::make_unique<kStrmWrapDrawing>();
    wrapper->Exec_SetName("report");
    workbook->Exec_AppendDrawing(std::move(wrapper));
    workbook->Exec_AppendDrawing(Form("Attachment Metadata", 8.5, 11));
    return workbook;
  }

  std::unique_ptr<CCasebookDoc> m_document;
  kDrawing* m_page = nullptr;
  kDrawing* m_photoForm = nullptr;

private:
  ImageShapeServices m_previousImages;
};

}  // namespace evidence_casebook
