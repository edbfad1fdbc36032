#pragma once
// A casebook with the form page "Form" (identifier 7) whose "Form Entry" layer holds the evidence link
// "Photo", photographs attached as image drawings of the image shape's stand-in, and image services
// whose annotated image is a plain picture of the image's pixel size shrunk to the limits asked for.

#include "casebook/document/CCasebookDoc.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiEvidLink.h"
#include "geometry/figures/closed/cfRect.h"
#include "imaging/CISImageEx.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The image shape's stand-in, which the workbook and the evidence link find by its class name: a
// closed figure framing a picture whose pixel size properties 9001 and 9002 give.
class kImage : public kCfWrap {
  DECLARE_SERIAL(kImage)

public:
  static constexpr WORD kPropPixelWidth = 9001;
  static constexpr WORD kPropPixelHeight = 9002;
  kImage() = default;
  explicit kImage(const SRect& frame) : kCfWrap(frame) {}
  kImage(const kImage& other) : kCfWrap(other) {}
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<kImage>(*this); }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    heard.push_back(key);
    kCfWrap::Ntfy_broadcast(key, data, resources);
  }
  std::vector<std::string> heard;
};

class EvidenceFixture : public ::testing::Test {
protected:
  static constexpr DWORD kFormId = 7;
  static constexpr int kPhoto = 10;

  EvidenceFixture()
  {
    RegisterShapeCmdKinds();
    RegisterRecalcCmdKinds();
    InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
    auto owned = std::make_unique<kWrkBk>();
    workbook = owned.get();
    casebook = std::make_unique<CCasebookDoc>(std::move(owned));
    auto page = std::make_unique<kDrawing>("Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
    page->SetPropertyInt(kDrawing::kPropSceneType, 1);
    form = workbook->Exec_AddDrawing(std::move(page), nullptr);
    form->SetId(kFormId);
    layer = form->Exec_AddLayer("Form Entry");
    auto item = std::make_unique<fiEvidLink>(cfRect(SRect(0, 2000, 3000, 0)), "Photo");
    link = item.get();
    layer->Exec_AddShape(std::move(item), false);

    ImageShapeServices images = m_previousImages;
    images.fitSizeWithin = [](const SIZE& size, int boxWidth, int boxHeight) {
      if (size.cx <= 0 || size.cy <= 0)
        return SIZE{boxWidth, boxHeight};
      const double scale = std::min(double(boxWidth) / size.cx, double(boxHeight) / size.cy);
      return SIZE{static_cast<int>(std::lround(size.cx * scale)), static_cast<int>(std::lround(size.cy * scale))};
    };
    images.annotatedImage = [this, fit = images.fitSizeWithin](kShape& image, ICasebookDocument* document, kDrawing*,
                                                               int maxWidth,
                                                               int maxHeight) -> std::unique_ptr<CISImageEx> {
      limits.emplace_back(maxWidth, maxHeight);
      renderedFor.push_back(document);
      SIZE size{image.Qry_PropertyInt(kImage::kPropPixelWidth), image.Qry_PropertyInt(kImage::kPropPixelHeight)};
      if (maxWidth > 0 && maxHeight > 0 && (size.cx > maxWidth || size.cy > maxHeight))
        size = fit(size, maxWidth, maxHeight);
      auto picture = std::make_unique<CISImageEx>();
      if (size.cx <= 0 || picture->Create(size.cx, size.cy, 24) != 0)
        return nullptr;
      // Pure red.
      for (int i = 0; i < picture->GetRowStride() * size.cy; i += 3)
        picture->GetPixels()[i] = 255;
      return picture;
    };
    images.releasePicture = [](kShape&) {};
    SetImageShapeServices(images);
  }

  ~EvidenceFixture() override { SetImageShapeServices(m_previousImages); }

  // An attachment of the type with the GUID, name and file whose first drawing is an image drawing
  // ("Photo", scene type 10) holding an image of that pixel size in a frame of 1000 units width.
  kWrkBk& Attach(const std::string& guid, int width, int height, const std::string& name = {}, int type = kPhoto,
                 const std::string& file = "camera/dsc01.jpg")
  {
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kPropGuid, guid);
    attachment->SetPropertyInt(kPropSceneType, type);
    attachment->SetProperty(kPropName, name);
    attachment->SetProperty(kPropFile, file);
    auto page = std::make_unique<kDrawing>("Photo " + guid, kDgmScale());
    page->SetPropertyInt(kDrawing::kPropSceneType, fiEvidLink::kImageScene);
    auto image = std::make_unique<kImage>(SRect(0, 1000 * height / std::max(width, 1), 1000, 0));
    image->SetPropertyInt(kImage::kPropPixelWidth, width);
    image->SetPropertyInt(kImage::kPropPixelHeight, height);
    image->SetProperty(8, file);
    page->Exec_AddLayer("image")->Exec_AddShape(std::move(image), false);
    attachment->Exec_AppendDrawing(std::move(page));
    kWrkBk& attached = *attachment;
    casebook->GetAttachments()->InsertTail(std::move(attachment));
    return attached;
  }

  kImage* ImageOf(kWrkBk& attachment)
  {
    std::vector<kShape*> images;
    attachment.Qry_DrawingAt(0)->Qry_ShapesOfClass(kImage::GetThisClass(), images);
    return images.empty() ? nullptr : dynamic_cast<kImage*>(images.front());
  }

  TempProfile profile;
  TempGlobals globals;
  FakeStringTable strings;
  std::unique_ptr<CCasebookDoc> casebook;
  kWrkBk* workbook = nullptr;
  kDrawing* form = nullptr;
  kLayer* layer = nullptr;
  fiEvidLink* link = nullptr;
  // The limits each annotated image was asked for, and the document it was to be read from.
  std::vector<std::pair<int, int>> limits;
  std::vector<ICasebookDocument*> renderedFor;

private:
  SavedCasebookParts m_previousParts;
  ImageShapeServices m_previousImages = GetImageShapeServices();
};
