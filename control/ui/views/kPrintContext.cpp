#include "control/ui/views/kPrintContext.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/views/CCasebookViewCommon.h"
#include "control/ui/views/CPrintInfo.h"
#include "control/ui/views/PdfSaveService.h"
#include "control/ui/views/PrintPipelineServices.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/seams/casebook/IPrintSettingsText.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/PrintFit.h"
#include "shapes/dc/DCPrintDevice.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <wx/event.h>

namespace {
constexpr int kModule = 14;
constexpr double kTwipsPerInch = 1440;

// Twips into device pixels at the device's resolution, cut off as the printer counts whole pixels.
LONG TwipsToPixels(std::int64_t twips, int pixelsPerInch)
{
  return static_cast<LONG>(std::trunc(static_cast<double>(twips) / kTwipsPerInch * pixelsPerInch));
}

// A document device prints the coming page on paper of that orientation: its paper turned when it
// lies the other way. Other devices keep their one size.
void TurnDevice(CDC& dc, int orientation)
{
  if (dc.Kind() != DeviceKind::Pdf && dc.Kind() != DeviceKind::PostScript)
    return;
  const int width = dc.GetDeviceCaps(PHYSICALWIDTH);
  const int height = dc.GetDeviceCaps(PHYSICALHEIGHT);
  const bool landscape = height <= width;
  if (landscape == (orientation == kPrintContext::kLandscape))
    return;
  // The paper in inches, each side at its own resolution, then swapped.
  const double widthInches = static_cast<double>(width) / dc.GetDeviceCaps(LOGPIXELSX);
  const double heightInches = static_cast<double>(height) / dc.GetDeviceCaps(LOGPIXELSY);
  dc.SetNextPageSize(heightInches, widthInches);
}
}  // namespace

kPrintContext::kPrintContext(CCasebookViewCommon* view, CCasebookDoc* document, kWrkBk* workbook,
                             std::uint32_t lassoDrawingId, std::uint32_t lassoShapeId)
    : view(view), document(document), workbook(workbook), lassoDrawingId(lassoDrawingId), lassoShapeId(lassoShapeId)
{
  if (!document)
    return;
  // The stored settings' paper in their orientation; an empty or unreadable text keeps letter.
  std::unique_ptr<IPrintSettingsText> settings = MakePrintSettingsText();
  if (settings && document->LoadPrintSettings(*settings) != 0)
    settings->GetPaperSize(pageWidth, pageHeight);
}

kPrintContext::~kPrintContext() = default;

ICasebookDocument* kPrintContext::Qry_Document()
{
  return document;
}

void kPrintContext::SetOutputWorkbook(std::unique_ptr<IWorkbook> output)
{
  // Only the drawing subsystem's workbooks print; anything else is dropped.
  if (auto* built = dynamic_cast<kWrkBk*>(output.get())) {
    output.release();
    printWorkbook.reset(built);
  }
}

std::vector<DWORD> kPrintContext::Qry_PrintWorkbookPages() const
{
  std::vector<DWORD> ids;
  if (!printWorkbook)
    return ids;
  // A zeruriz master prints its pages marked not to print too: the master shows every page.
  if (document && document->GetDocType() == CCasebookDoc::kDocTypeZeruriz)
    printWorkbook->Qry_FormIds(ids);
  else
    printWorkbook->Qry_PrintableFormIds(ids);
  return ids;
}

kResult kPrintContext::Exec_BuildPages()
{
  // A preview or PDF after the print dialog reuses the pages built for it.
  if (printWorkbook && selectedPageIds.empty())
    return kResult(true, 0, kModule, __LINE__);
  printWorkbook.reset();
  if (!workbook)
    return kResult(true, 0, kModule, __LINE__);
  const ScopedBusyIndicator busy(true);
  kResult result = BuildPrintWorkbook(*workbook, *this);
  if (result.m_ok && printWorkbook)
    pageIds = Qry_PrintWorkbookPages();
  return result;
}

std::vector<DWORD> kPrintContext::Qry_PageList() const
{
  return selectedPageIds.empty() ? Qry_PrintWorkbookPages() : selectedPageIds;
}

kDrawing* kPrintContext::Qry_Page(UINT pageNumber) const
{
  if (!printWorkbook || pageNumber == 0)
    return nullptr;
  const std::vector<DWORD> pages = Qry_PageList();
  if (pageNumber > pages.size())
    return nullptr;
  return printWorkbook->Qry_DrawingById(pages[pageNumber - 1]);
}

void kPrintContext::PostToView(int command) const
{
  wxQueueEvent(view, new wxCommandEvent(wxEVT_MENU, command));
}

BOOL kPrintContext::Exec_PreparePrinting(CPrintInfo* info)
{
  if (!view || view->IsBeingDeleted() || !info)
    return FALSE;
  if (!info->preview || !printWorkbook) {
    const kResult built = Exec_BuildPages();
    if (!built.m_ok) {
      if (IsMessageDisplayOn())
        AfxMessageBox(built.m_msgText, MB_OK | MB_ICONEXCLAMATION);
      discard = true;
      return FALSE;
    }
    if (!printWorkbook) {
      discard = true;
      return FALSE;
    }
  }
  const auto pageCount = static_cast<UINT>(pageIds.size());
  if (info->preview || info->direct) {
    info->minPage = 1;
    info->maxPage = pageCount;
    const BOOL prepared = info->DoPreparePrinting() ? TRUE : FALSE;
    if (!selectedPageIds.empty())
      info->maxPage = static_cast<UINT>(selectedPageIds.size());
    return prepared;
  }
  // Printing through the casebook's own dialog, which writes the selection and the mode.
  mode = kModePrint;
  info->dialog = MakePrintDialogCustom(*this);
  if (!info->dialog) {
    discard = true;
    return FALSE;
  }
  info->minPage = 1;
  info->maxPage = pageCount;
  if (info->DoPreparePrinting()) {
    if (!selectedPageIds.empty())
      info->maxPage = static_cast<UINT>(selectedPageIds.size());
    return TRUE;
  }
  // A dialog closed for a PDF or a preview hands the job on with its pages and selection.
  if (mode == kModePdf)
    PostToView(Commands::kCreatePdf);
  else if (mode == kModePreview)
    PostToView(Commands::kFilePrintPreview);
  else
    discard = true;
  return FALSE;
}

int kPrintContext::Qry_PageOrientation(UINT pageNumber) const
{
  const kDrawing* page = Qry_Page(pageNumber);
  if (!page)
    return 0;
  // The page's own size only when both its form width and height are set; else the job's default.
  double width = pageWidth;
  double height = pageHeight;
  if (!page->Qry_Property(kPropFormWidth).empty() && !page->Qry_Property(kPropFormHeight).empty())
    page->Qry_PageSize(width, height);
  return height <= width ? kLandscape : kPortrait;
}

kDrawing* kPrintContext::Qry_DrawnPage(CDC* dc, const CPrintInfo* info) const
{
  if (!dc || !info)
    return nullptr;
  kDrawing* page = Qry_Page(info->currentPage);
  if (!page)
    return nullptr;
  const SRect bounds = page->Qry_Bounds();
  return bounds.Width() <= 0 && bounds.Height() <= 0 ? nullptr : page;
}

void kPrintContext::Exec_PrepareDC(CDC* dc, CPrintInfo* info)
{
  kDrawing* page = Qry_DrawnPage(dc, info);
  if (!page)
    return;
  const SRect bounds = page->Qry_Bounds();

  const int orientation = Qry_PageOrientation(info->currentPage);
  if (info->dialog && info->dialog->Qry_Orientation() != orientation)
    info->dialog->SetOrientation(orientation);
  TurnDevice(*dc, orientation);

  // The drawing's extent in twips at its scale, then in whole device pixels per axis.
  const kDgmScale& scale = page->Qry_Scale();
  const std::int64_t widthTwips = scale.LogicalToTwips(bounds.Width());
  const std::int64_t heightTwips = scale.LogicalToTwips(bounds.Height());
  const LONG widthPixels = TwipsToPixels(widthTwips, dc->GetDeviceCaps(LOGPIXELSX));
  const LONG heightPixels = TwipsToPixels(heightTwips, dc->GetDeviceCaps(LOGPIXELSY));

  // The drawing's origin sits at the paper's corner: its left and top (world y grows upwards, so the
  // top is taken as a distance) become the left and top margins.
  const double left = scale.LogicalToTwips(bounds.left) / kTwipsPerInch;
  const double top = std::abs(scale.LogicalToTwips(bounds.top) / kTwipsPerInch);
  DCPrintDevice device(*dc);
  RECT area = CalcPrintableRect(device, left, top, 0, 0);
  // No more of the paper than the drawing covers at true size.
  area.right = std::min<LONG>(area.right, area.left + widthPixels);
  area.bottom = std::min<LONG>(area.bottom, area.top + heightPixels);

  // An output context leaves its mapping on the device for the page's rendering.
  SDC sdc(dc, scale, true);
  sdc.Exec_FitRect(area, bounds, 0);
}

void kPrintContext::Exec_PrintPage(CDC* dc, CPrintInfo* info)
{
  kDrawing* page = Qry_DrawnPage(dc, info);
  if (!page)
    return;
  // A preview keeps drawing on the device as it is; a printed page gives the device back unchanged.
  std::optional<int> saved;
  if (!info->preview)
    saved = dc->SaveDC();
  {
    SDC sdc(dc, page->Qry_Scale(), true);
    sdc.SetPageTargetFlag(true);
    sdc.SetDocContext(document, page->Qry_Id(), printWorkbook.get());
    RenderPrintPage(*page, sdc, kRenderMode);
  }
  if (saved)
    dc->RestoreDC(*saved);
}

BOOL kPrintContext::Exec_SavePdf(const std::string& target, bool showProgress, bool openAfterwards, std::string& reason)
{
  const PdfSaver saver = GetPdfSaver();
  if (!saver) {
    reason = "no PDF writer is installed";
    return FALSE;
  }
  return saver(*this, target, showProgress, openAfterwards, reason);
}
