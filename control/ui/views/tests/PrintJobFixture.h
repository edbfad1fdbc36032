#pragma once
// What the print job tests share: a casebook view in a frame over a casebook, a print workbook of form
// pages that a recording builder hands to the job, a renderer that records what each page's drawing
// context carried, and print settings read as the casebook stores them.

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/views/CCasebookViewCommon.h"
#include "control/ui/views/PrintDialogCustom.h"
#include "control/ui/views/PrintPipelineServices.h"
#include "control/ui/views/kPrintContext.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/casebook/IPrintSettingsText.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "print/PaperSizes.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeFlags.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <wx/frame.h>

namespace print_job_test {

constexpr int kTwipsPerInch = 1440;
// The workbook marks the pages it made for evidence photographs with this flag of the first word.
constexpr DWORD kPhotoPageFlag = 8192;
// An evidence link's photograph.
constexpr WORD kLinkEvidGuid = 61;

// The stored text's fields as the casebook keeps them: at least seven "|", orientation second and
// paper third.
class TextPrintSettings : public IPrintSettingsText {
public:
  int Parse(const std::string& text) override
  {
    std::vector<std::string> fields;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, '|');)
      fields.push_back(field);
    if (fields.size() < 8)
      return 0;
    m_orientation = std::atoi(fields[1].c_str());
    m_paper = std::atoi(fields[2].c_str());
    return 1;
  }
  std::string Format() const override { return {}; }
  void GetPaperSize(double& width, double& height) const override
  {
    GetPaperSizeInches(m_paper, m_orientation, width, height);
  }

private:
  int m_orientation = 1;
  int m_paper = 1;
};

class TestView : public CCasebookViewCommon {
public:
  explicit TestView(wxWindow* parent) { Create(parent, wxID_ANY); }
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void OnUpdate(LPARAM) override {}
  IEditorFrame* GetParentFrame() override { return nullptr; }
  void SetDrawingId(DWORD id) { m_drawingId = id; }
};

// A page's form properties and its one rectangle, in inches from the page's corner (y down).
struct PageSpec {
  std::string name;
  int sceneType = 1;
  double left = 0;
  double top = 0;
  double width = 8;
  double height = 10;
  std::string formWidth{};
  std::string formHeight{};
  bool suppressPrint = false;
  // A photo page's evidence links: the GUIDs of the photographs they show.
  std::vector<std::string> photoLinks{};
};

inline std::unique_ptr<kDrawing> MakePage(const PageSpec& spec)
{
  auto page = std::make_unique<kDrawing>();
  page->Exec_SetName(spec.name);
  page->SetPropertyInt(82, spec.sceneType);
  if (!spec.formWidth.empty())
    page->SetProperty(1010, spec.formWidth);
  if (!spec.formHeight.empty())
    page->SetProperty(1011, spec.formHeight);
  // Form pages are drawn at 1 in = 1 in, 1000 world units to the inch.
  page->Exec_SetScale(kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1000));
  if (spec.suppressPrint)
    page->SetFlag(1, ShapeFlag::kSuppressPrint, true);
  const kDgmScale& scale = page->Qry_Scale();
  // World y grows upwards: inches below the corner are negative.
  const auto world = [&scale](double inches) { return scale.TwipsToLogical(inches * kTwipsPerInch); };
  kLayer* layer = page->Exec_AddLayer("Form Entry");
  if (spec.width > 0 || spec.height > 0)
    layer->Exec_AddShape(
        std::make_unique<kCfWrap>(
            SRect(world(spec.left), -world(spec.top), world(spec.left + spec.width), -world(spec.top + spec.height))),
        false);
  if (!spec.photoLinks.empty())
    page->SetFlag(1, kPhotoPageFlag, true);
  for (const std::string& guid : spec.photoLinks) {
    auto link = std::make_unique<fiEvidLink>(SRect(0, 0, world(1), -world(1)));
    link->SetProperty(kLinkEvidGuid, guid);
    layer->Exec_AddShape(std::move(link), false);
  }
  return page;
}

// What the renderer saw of one page.
struct RenderRecord {
  DWORD page = 0;
  int mode = 0;
  bool pageTarget = false;
  ICasebookDocument* document = nullptr;
  kAttachColl* attachments = nullptr;
  IWorkbook* workbook = nullptr;
  std::uint32_t drawingId = 0;
};

// A print dialog that closes as the test asks, writing the job's mode and selection as it goes.
class DialogDouble : public IPrintDialogCustom {
public:
  DialogDouble(kPrintContext& context, bool accept, int mode, std::vector<DWORD> selection)
      : m_context(context), m_accept(accept), m_mode(mode), m_selection(std::move(selection))
  {}
  bool DoModal() override
  {
    m_context.mode = m_mode;
    m_context.selectedPageIds = m_selection;
    return m_accept;
  }
  int Qry_Orientation() const override { return orientation; }
  void SetOrientation(int value) override { orientation = value; }

  int orientation = 0;

private:
  kPrintContext& m_context;
  bool m_accept;
  int m_mode;
  std::vector<DWORD> m_selection;
};

class PrintJobFixture {
public:
  PrintJobFixture()
  {
    m_parts = InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
    m_settings = InstallPrintSettingsTextMaker([] { return std::make_unique<TextPrintSettings>(); });
    m_messages = SetMessageDisplayQuery([this] { return messageDisplay; });
    PrintPipelineServices services;
    services.buildWorkbook = [this](kWrkBk&, IPrintContext& context) {
      ++builds;
      if (failure)
        return kResult(false, 5047, 14, 1);
      auto workbook = std::make_unique<kWrkBk>();
      for (const PageSpec& spec : pages)
        pageIds.push_back(workbook->Exec_AppendDrawing(MakePage(spec))->Qry_Id());
      lastBuilt = workbook.get();
      context.SetOutputWorkbook(std::move(workbook));
      return kResult(true, 0, 14, 1);
    };
    services.renderPage = [this](kDrawing& page, SDC& dc, int mode) {
      RenderRecord record;
      record.page = page.Qry_Id();
      record.mode = mode;
      record.pageTarget = dc.Qry_PageTargetFlag();
      dc.Qry_DocContext(record.document, record.attachments, record.workbook, record.drawingId);
      rendered.push_back(record);
      if (onRender)
        onRender(page, dc);
    };
    m_pipeline = SetPrintPipelineServices(services);
    m_dialogs = InstallPrintDialogMaker({});
    document = std::make_unique<CCasebookDoc>();
    frame = new wxFrame(nullptr, wxID_ANY, "Casebook", wxDefaultPosition, wxSize(400, 300));
    view = new TestView(frame);
    view->SetCasebookDoc(document.get());
  }
  ~PrintJobFixture()
  {
    frame->Destroy();
    InstallPrintDialogMaker(m_dialogs);
    SetPrintPipelineServices(m_pipeline);
    SetMessageDisplayQuery(m_messages);
    InstallPrintSettingsTextMaker(m_settings);
    InstallAttachmentsMaker(m_parts);
  }
  PrintJobFixture(const PrintJobFixture&) = delete;
  PrintJobFixture& operator=(const PrintJobFixture&) = delete;

  std::vector<PageSpec> pages;
  std::vector<DWORD> pageIds;
  int builds = 0;
  bool failure = false;
  int messageDisplay = 1;
  kWrkBk* lastBuilt = nullptr;
  std::vector<RenderRecord> rendered;
  std::function<void(kDrawing&, SDC&)> onRender;
  std::unique_ptr<CCasebookDoc> document;
  wxFrame* frame = nullptr;
  TestView* view = nullptr;

private:
  AttachmentsMaker m_parts;
  PrintSettingsTextMaker m_settings;
  IntSettingQuery m_messages;
  PrintPipelineServices m_pipeline;
  PrintDialogMaker m_dialogs;
};

}  // namespace print_job_test
