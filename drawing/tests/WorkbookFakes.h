#pragma once
// Drawings for workbook tests: diagrams and forms by name, scene type and order priority, form pages
// with a "Form Entry" layer holding a stand-in of the drawing-view item, which the workbook knows by
// its class name, as it knows the rich-text item's stand-in.

#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/kinds/kCfWrap.h"

#include <memory>
#include <string>
#include <vector>

class fiDrView : public formItem {
  DECLARE_SERIAL(fiDrView)

public:
  fiDrView() = default;
  explicit fiDrView(const SRect& bounds) : formItem(bounds) {}
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<fiDrView>(bounds);
    copy->Exec_CopyFrom(*this);
    copy->SetId(Qry_Id());
    return copy;
  }
};

class fiRichText : public formItem {
  DECLARE_SERIAL(fiRichText)

public:
  fiRichText() = default;
  explicit fiRichText(const SRect& bounds) : formItem(bounds) {}
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<fiRichText>(bounds);
    copy->Exec_CopyFrom(*this);
    copy->SetId(Qry_Id());
    return copy;
  }
};

namespace workbook_test {
constexpr std::uint16_t kPropName = 17;
constexpr std::uint16_t kPropLinkScene = 54;

std::unique_ptr<kDrawing> Diagram(const std::string& name);
// A form (scene type 1) with the order priority when one is given.
std::unique_ptr<kDrawing> Form(const std::string& name, const std::string& priority = {});
// A form whose "Form Entry" layer holds a drawing-view item named `viewName`.
std::unique_ptr<kDrawing> FormWithView(const std::string& name, const std::string& viewName);
// The drawing-view item named `viewName` on the form's "Form Entry" layer; null when none.
kShape* ViewItem(kDrawing& form, const std::string& viewName);
std::vector<std::string> Names(const kWrkBk& workbook);

// A zeruriz (document type 1) whose workbook holds the forms a test puts into it.
class FormsZeruriz : public FakeDocument {
public:
  FormsZeruriz() : FakeDocument({}, 1) {}
  IWorkbook* GetWrkBk() override { return &forms; }
  kWrkBk forms;
};
std::vector<DWORD> Ids(const kWrkBk& workbook);
}  // namespace workbook_test

// A stand-in of the image shape, which the workbook knows by its class name: like the image, a
// closed-figure shape framing its picture.
class kImage : public kCfWrap {
  DECLARE_SERIAL(kImage)

public:
  kImage() = default;
  explicit kImage(const SRect& frame) : kCfWrap(frame) {}
  kImage(const kImage& other) : kCfWrap(other) {}
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<kImage>(*this); }
};

// A drawing that notes every notification it receives.
class NotedDrawing : public kDrawing {
public:
  NotedDrawing(const std::string& name, std::vector<std::string>& log) : m_log(log) { Exec_SetName(name); }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources&) override
  {
    m_log.push_back(GetName() + ": " + key + "(" + data + ")");
  }

private:
  std::vector<std::string>& m_log;
};
