#pragma once
// A casebook (document type 7) whose workbook holds the form page "Form" with its "Form Entry" layer
// and the scene "Scene 1": a filled square of 1000 units with the link symbols the test adds. The scene counts its
// measuring renderings and the notifications it receives, and answers the change count the test
// sets. Link symbols are a test kind registered as "kLinkSymb" with the layer services that read
// their target and corners; the web editor's scenes a test kind registered as "kSvgDrawing".

#include "afx/CRuntimeClass.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiDrView.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class kLinkSymb : public kCfWrap {
  DECLARE_DYNAMIC(kLinkSymb)

public:
  kLinkSymb(const SRect& bounds, std::string target) : kCfWrap(bounds), target(std::move(target)) {}
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<kLinkSymb>(Qry_Bounds(), target); }
  std::string target;
};

// The web diagram editor's scene as the forms make it by class name: it keeps the texts it is given.
class kSvgDrawing : public kDrawing {
  DECLARE_DYNCREATE(kSvgDrawing)

public:
  kSvgDrawing() = default;
  bool Exec_SetSvgDrawing(const std::string& name, const std::string& svgMarkup, const std::string& streamText) override
  {
    Exec_SetName(name);
    svg = svgMarkup;
    stream = streamText;
    Exec_AddLayer("Image")->Exec_AddShape(std::make_unique<kCfWrap>(SRect(0, 0, 10000, -10000)), false);
    return true;
  }
  std::string svg;
  std::string stream;
};

class CountingScene : public kDrawing {
public:
  explicit CountingScene(const std::string& name)
      : kDrawing(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000))
  {}
  CBitmap Exec_RenderBitmap(int colourMode, int resolution, int width, int height, int margin, bool crop, SRect* shown,
                            const SRect* area) override
  {
    measured.push_back({resolution, width, height});
    return kDrawing::Exec_RenderBitmap(colourMode, resolution, width, height, margin, crop, shown, area);
  }
  int Qry_CommandCounter() const override { return counter; }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    notified.push_back(key + " " + data);
    kDrawing::Ntfy_broadcast(key, data, resources);
  }

  struct Measure {
    int resolution = 0;
    int width = 0;
    int height = 0;
  };
  std::vector<Measure> measured;
  std::vector<std::string> notified;
  int counter = 0;
};

// A casebook whose workbook is the test's.
class ViewportDocument : public FakeDocument {
public:
  using FakeDocument::FakeDocument;
  IWorkbook* GetWrkBk() override { return shown; }
  IWorkbook* shown = nullptr;
};

class ViewportFixture : public ::testing::Test {
protected:
  static constexpr std::int32_t kSide = 1000;

  ViewportFixture()
  {
    form = workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Form", Scale()));
    layer = form->Exec_AddLayer("Form Entry");
    auto made = std::make_unique<CountingScene>("Scene 1");
    scene = made.get();
    workbook.Exec_AppendDrawing(std::move(made));
    auto square = std::make_unique<kCfWrap>(SRect(0, kSide, kSide, 0));
    square->Qry_Style().SetFill(viColor(0x00FF00), 1);
    scene->Exec_AddLayer("Objects")->Exec_AddShape(std::move(square), false);
    LayerShapeServices services = m_previousLayers;
    services.linkTarget = [](const kShape& shape) {
      const auto* link = dynamic_cast<const kLinkSymb*>(&shape);
      return link != nullptr ? link->target : std::string();
    };
    services.linkCorners = [](const kShape& shape) {
      const SRect r = shape.Qry_Bounds();
      return std::array<SPoint, 4>{SPoint(r.left, r.top), SPoint(r.left, r.bottom), SPoint(r.right, r.bottom),
                                   SPoint(r.right, r.top)};
    };
    SetLayerShapeServices(services);
    resources.drawing = form;
    document.shown = &workbook;
  }
  ~ViewportFixture() override { SetLayerShapeServices(m_previousLayers); }

  // A viewport showing the scene by name over the rectangle, 2 x 1 inches by default.
  fiDrView& AddView(const std::string& name, const std::string& sceneName = "Scene 1",
                    const std::optional<SRect>& rect = std::nullopt)
  {
    auto made = std::make_unique<fiDrView>(cfRect(rect.value_or(SRect(0, Inch(), 2 * Inch(), 0))), name);
    fiDrView& view = *made;
    view.SetProperty(formItem::kPropLinkScene, sceneName);
    layer->Exec_AddShape(std::move(made), false);
    return view;
  }
  kLinkSymb& AddLink(const SRect& bounds, const std::string& target)
  {
    auto link = std::make_unique<kLinkSymb>(bounds, target);
    kLinkSymb& added = *link;
    scene->Qry_Layer("Objects")->Exec_AddShape(std::move(link), false);
    return added;
  }

  static kDgmScale Scale() { return kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000); }
  // An inch of the form in its logical units.
  static std::int32_t Inch() { return Scale().TwipsToLogical(1440); }

  // The work folder the exports write their temporary files into.
  TempFolder work;
  TempProfile profile{"[Folders]\r\nAppData=" + work.Path().string() + "\r\n"};
  FakeStringTable strings;
  // The test kinds answer to the names the viewport asks for.
  AfxClassNameScope linkClass{RUNTIME_CLASS(kLinkSymb)};
  AfxClassNameScope webSceneClass{RUNTIME_CLASS(kSvgDrawing)};
  ViewportDocument document{{}, fiDrView::kCasebookDocType};
  kWrkBk workbook;
  kDrawing* form = nullptr;
  kLayer* layer = nullptr;
  CountingScene* scene = nullptr;
  kParentResources resources{&document, &workbook, nullptr, nullptr, nullptr};

private:
  LayerShapeServices m_previousLayers = GetLayerShapeServices();
};
