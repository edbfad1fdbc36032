#include "control/ui/views/CasebookPrintJob.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/views/CCasebookViewCommon.h"
#include "control/ui/views/CPrintInfo.h"
#include "control/ui/views/PictureImage.h"
#include "control/ui/views/kPrintContext.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"

#include <optional>
#include <utility>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/print.h>

namespace {
// The framework's "command failed" message.
constexpr UINT kCommandFailed = 61705;
// The resolution preview pages are drawn at before the preview scales them onto its sheet.
constexpr int kPreviewDpi = 96;
constexpr double kMillimetresPerInch = 25.4;

std::string JobTitle(CCasebookViewCommon& view)
{
  CCasebookDoc* document = view.GetCasebookDoc();
  return document ? document->GetTitle() : std::string();
}

// Drives the view's print steps for the toolkit's preview: each page is drawn at true size on a
// picture of the paper in the page's own orientation. The preview's sheets all lie one way, so a page
// wider than high is turned a quarter to the left onto the upright sheet, its origin at a corner.
class CasebookPreviewPrintout : public wxPrintout {
public:
  CasebookPreviewPrintout(CCasebookViewCommon& view, CPrintInfo info, std::vector<PreviewPageRecord>* records)
      : wxPrintout(wxString::FromUTF8(JobTitle(view))), m_view(view), m_info(std::move(info)), m_records(records)
  {}
  ~CasebookPreviewPrintout() override { m_view.OnEndPrinting(nullptr, &m_info); }

  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override
  {
    *minPage = *pageFrom = static_cast<int>(m_info.minPage);
    *maxPage = *pageTo = static_cast<int>(m_info.maxPage);
  }
  bool HasPage(int page) override
  {
    return page >= static_cast<int>(m_info.minPage) && page <= static_cast<int>(m_info.maxPage);
  }
  bool OnPrintPage(int page) override
  {
    wxDC* dc = GetDC();
    const std::shared_ptr<kPrintContext> context = m_view.PrintContext();
    if (!dc || !context)
      return false;
    m_info.currentPage = static_cast<UINT>(page);
    // The sheet's paper upright, in pixels at the preview's resolution.
    int paperWidthMm = 0;
    int paperHeightMm = 0;
    GetPageSizeMM(&paperWidthMm, &paperHeightMm);
    int sheetWidth = static_cast<int>(paperWidthMm / kMillimetresPerInch * kPreviewDpi);
    int sheetHeight = static_cast<int>(paperHeightMm / kMillimetresPerInch * kPreviewDpi);
    if (sheetWidth > sheetHeight)
      std::swap(sheetWidth, sheetHeight);
    if (sheetWidth <= 0)
      return false;
    const bool landscape = context->Qry_PageOrientation(m_info.currentPage) == kPrintContext::kLandscape;
    // The page drawn on paper turned its own way.
    CBitmap picture(landscape ? sheetHeight : sheetWidth, landscape ? sheetWidth : sheetHeight, 32);
    {
      CDC pageDc = CDC::ForBitmap(picture, kPreviewDpi);
      pageDc.FillSolidRect(0, 0, picture.Width(), picture.Height(), RGB(255, 255, 255));
      m_view.OnPrepareDC(&pageDc, &m_info);
      m_view.OnPrint(&pageDc, &m_info);
    }
    wxImage image = ImageOfPicture(picture);
    if (landscape)
      image = image.Rotate90(false);
    FitThisSizeToPaper(wxSize(sheetWidth, sheetHeight));
    dc->DrawBitmap(wxBitmap(image), 0, 0);
    if (m_records)
      m_records->push_back({m_info.currentPage, landscape, landscape});
    return true;
  }

private:
  CCasebookViewCommon& m_view;
  CPrintInfo m_info;
  std::vector<PreviewPageRecord>* m_records;
};
}  // namespace

bool RunCasebookPrintJob(CCasebookViewCommon& view)
{
  CPrintInfo info;
  if (!view.OnPreparePrinting(&info))
    return false;
  // The printer the print dialog's system step chose, else the application's.
  const std::optional<PrinterSetup> chosen = info.dialog ? info.dialog->Qry_PrinterSetup() : std::nullopt;
  std::unique_ptr<PrinterDC> printer = chosen ? CreatePrinterDC(*chosen) : CreateDefaultPrinterDC();
  if (!printer || info.maxPage < info.minPage) {
    view.OnEndPrinting(nullptr, &info);
    return false;
  }
  CDC& dc = printer->Dc();
  view.OnBeginPrinting(&dc, &info);
  for (UINT page = info.minPage; page <= info.maxPage; ++page) {
    info.currentPage = page;
    view.OnPrepareDC(&dc, &info);
    view.OnPrint(&dc, &info);
    dc.EndPage();
  }
  view.OnEndPrinting(&dc, &info);
  return printer->SubmitJob(JobTitle(view));
}

std::unique_ptr<wxPrintout> PrepareCasebookPreviewPrintout(CCasebookViewCommon& view,
                                                           std::vector<PreviewPageRecord>* records)
{
  CPrintInfo info;
  info.preview = true;
  if (!view.OnPreparePrinting(&info))
    return nullptr;
  return std::make_unique<CasebookPreviewPrintout>(view, std::move(info), records);
}

bool RunCasebookPrintPreview(CCasebookViewCommon& view)
{
  std::unique_ptr<wxPrintout> printout = PrepareCasebookPreviewPrintout(view);
  // The preview takes the printout over, also when it cannot start.
  auto* preview = printout ? new wxPrintPreview(printout.release()) : nullptr;
  if (!preview || !preview->IsOk()) {
    delete preview;
    if (IsMessageDisplayOn())
      AfxMessageBox(LoadResString(kCommandFailed), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(&view), wxString::FromUTF8(JobTitle(view)));
  frame->Initialize();
  frame->Show();
  return true;
}
