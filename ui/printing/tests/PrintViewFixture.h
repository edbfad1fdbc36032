#pragma once
// A casebook view in a frame whose print job the print window tests run: a recording builder hands
// the job a print workbook of named letter pages, and a recording renderer notes each page drawn.

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/views/CCasebookViewCommon.h"
#include "control/ui/views/PrintDialogCustom.h"
#include "control/ui/views/PrintPipelineServices.h"
#include "control/ui/views/kPrintContext.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/kinds/kCfWrap.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>

namespace print_view_test {

class TestView : public CCasebookViewCommon {
public:
  explicit TestView(wxWindow* parent) { Create(parent, wxID_ANY); }
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void OnUpdate(LPARAM) override {}
  IEditorFrame* GetParentFrame() override { return nullptr; }
};

// A form page of 8 by 10 inches at 1 in = 1 in, holding one rectangle.
inline std::unique_ptr<kDrawing> MakeLetterPage(const std::string& name)
{
  auto page = std::make_unique<kDrawing>();
  page->Exec_SetName(name);
  page->SetPropertyInt(82, 1);
  page->Exec_SetScale(kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1000));
  // Read after the scale is set, because the conversion goes through it: 8 inches are 8 * 1440 =
  // 11520 twips, 10 inches 14400.
  const kDgmScale& scale = page->Qry_Scale();
  // World y grows upwards: the rectangle lies below the page's corner.
  const auto world = [&scale](double inches) { return scale.TwipsToLogical(inches * 1440); };
  page->Exec_AddLayer("Form Entry")->Exec_AddShape(std::make_unique<kCfWrap>(SRect(0, 0, world(8), -world(10))), false);
  return page;
}

class PrintViewFixture {
public:
  PrintViewFixture()
  {
    m_parts = InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
    m_messages = SetMessageDisplayQuery([] { return 0; });
    PrintPipelineServices services;
    services.buildWorkbook = [this](kWrkBk&, IPrintContext& context) {
      auto workbook = std::make_unique<kWrkBk>();
      // A second build starts afresh, so pageIds matches the latest workbook.
      pageIds.clear();
      for (const std::string& name : pages)
        pageIds.push_back(workbook->Exec_AppendDrawing(MakeLetterPage(name))->Qry_Id());
      // The context takes the workbook over here, so the ids are collected before the move.
      context.SetOutputWorkbook(std::move(workbook));
      return kResult(true, 0, 14, 1);
    };
    services.renderPage = [this](kDrawing& page, SDC&, int) { rendered.push_back(page.Qry_Id()); };
    m_pipeline = SetPrintPipelineServices(services);
    // Only read, not replaced: a test may install its own dialog maker, and the destructor still
    // restores this one.
    m_dialogs = GetPrintDialogMaker();
    document = std::make_unique<CCasebookDoc>();
    frame = new wxFrame(nullptr, wxID_ANY, "Casebook", wxDefaultPosition, wxSize(700, 500));
    view = new TestView(frame);
    view->SetCasebookDoc(document.get());
  }
  ~PrintViewFixture()
  {
    frame->Destroy();
    InstallPrintDialogMaker(m_dialogs);
    SetPrintPipelineServices(m_pipeline);
    SetMessageDisplayQuery(m_messages);
    InstallAttachmentsMaker(m_parts);
  }
  PrintViewFixture(const PrintViewFixture&) = delete;
  PrintViewFixture& operator=(const PrintViewFixture&) = delete;

  std::vector<std::string> pages;
  std::vector<DWORD> pageIds;
  // One entry for each draw call, in order. The fixture does not clear it between jobs, so a
  // second job adds to the first one's entries.
  std::vector<DWORD> rendered;
  std::unique_ptr<CCasebookDoc> document;
  // The view is the frame's child and goes with it, so neither pointer is deleted directly.
  wxFrame* frame = nullptr;
  TestView* view = nullptr;

private:
  AttachmentsMaker m_parts;
  IntSettingQuery m_messages;
  PrintPipelineServices m_pipeline;
  PrintDialogMaker m_dialogs;
};

}  // namespace print_view_test
