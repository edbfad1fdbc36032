#include "ui/printing/CasebookPrintPreview.h"

#include "core/base/MathUtil.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/paper.h>

namespace {
// The paper database measures in tenths of a millimetre.
constexpr double kTenthsPerInch = 254.0;
// Letter, the job's default page, in tenths of a millimetre.
const wxSize kLetterTenths(2159, 2794);
// The drop shadow under and right of a sheet.
constexpr int kShadow = 4;
// The canvas scrolls in steps of this many pixels.
constexpr int kScrollStep = 10;
}  // namespace

CasebookPrintPreview::CasebookPrintPreview(wxPrintout* printout) : wxPrintPreviewBase(printout)
{
  if (!printout) {
    SetOk(false);
    return;
  }
  DetermineScaling();
  // The page range is known before anything is drawn, so that the tool bar can offer what it holds.
  printout->OnPreparePrinting();
  int from = 0;
  int to = 0;
  printout->GetPageInfo(&m_minPage, &m_maxPage, &from, &to);
  m_printingPrepared = true;
  m_currentPage = m_minPage;
}

const std::vector<int>& CasebookPrintPreview::ZoomSteps()
{
  static const std::vector<int> steps{10, 15, 20, 25, 30, 35, 40,  45,  50,  55,  60, 65,
                                      70, 75, 80, 85, 90, 95, 100, 110, 120, 150, 200};
  return steps;
}

void CasebookPrintPreview::DetermineScaling()
{
  if (!m_previewPrintout)
    return;
  // The data's paper upright in tenths of a millimetre, turned for landscape.
  wxSize tenths = kLetterTenths;
  const wxPrintData& data = m_printDialogData.GetPrintData();
  if (data.GetPaperId() != wxPAPER_NONE && wxThePrintPaperDatabase)
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()))
      tenths = paper->GetSize();
  if (data.GetOrientation() == wxLANDSCAPE)
    std::swap(tenths.x, tenths.y);
  // The sheet in pixels at the sheet resolution; screen and sheet share it, so 100% is true size.
  m_pageWidth = RoundToInt(tenths.x / kTenthsPerInch * kSheetDpi);
  m_pageHeight = RoundToInt(tenths.y / kTenthsPerInch * kSheetDpi);
  m_previewPrintout->SetPPIScreen(kSheetDpi, kSheetDpi);
  m_previewPrintout->SetPPIPrinter(kSheetDpi, kSheetDpi);
  m_previewPrintout->SetPageSizePixels(m_pageWidth, m_pageHeight);
  m_previewPrintout->SetPageSizeMM(tenths.x / 10, tenths.y / 10);
  m_previewPrintout->SetPaperRectPixels(wxRect(0, 0, m_pageWidth, m_pageHeight));
  m_previewScaleX = 1;
  m_previewScaleY = 1;
}

bool CasebookPrintPreview::Print(bool)
{
  // The embedded preview offers no Print of its own.
  return false;
}

void CasebookPrintPreview::SetTwoPages(bool twoPages)
{
  if (m_twoPages == twoPages)
    return;
  m_twoPages = twoPages;
  Reshow();
}

std::vector<int> CasebookPrintPreview::ShownPages() const
{
  std::vector<int> pages;
  if (m_maxPage < m_minPage)
    return pages;
  pages.push_back(m_currentPage);
  if (m_twoPages && m_currentPage < m_maxPage)
    pages.push_back(m_currentPage + 1);
  return pages;
}

bool CasebookPrintPreview::CanGoNext() const
{
  const std::vector<int> shown = ShownPages();
  return !shown.empty() && shown.back() < m_maxPage;
}

bool CasebookPrintPreview::CanGoPrevious() const
{
  return m_maxPage >= m_minPage && m_currentPage > m_minPage;
}

void CasebookPrintPreview::GoNext()
{
  if (CanGoNext())
    SetCurrentPage(m_currentPage + 1);
}

void CasebookPrintPreview::GoPrevious()
{
  if (CanGoPrevious())
    SetCurrentPage(m_currentPage - 1);
}

bool CasebookPrintPreview::CanZoomIn() const
{
  return m_currentZoom < ZoomSteps().back();
}

bool CasebookPrintPreview::CanZoomOut() const
{
  return m_currentZoom > ZoomSteps().front();
}

void CasebookPrintPreview::ZoomIn()
{
  const std::vector<int>& steps = ZoomSteps();
  const auto next = std::upper_bound(steps.begin(), steps.end(), m_currentZoom);
  if (next != steps.end())
    SetZoom(*next);
}

void CasebookPrintPreview::ZoomOut()
{
  const std::vector<int>& steps = ZoomSteps();
  const auto next = std::lower_bound(steps.begin(), steps.end(), m_currentZoom);
  if (next != steps.begin())
    SetZoom(*std::prev(next));
}

bool CasebookPrintPreview::SetCurrentPage(int pageNum)
{
  if (pageNum < m_minPage || pageNum > m_maxPage)
    return false;
  if (pageNum != m_currentPage) {
    m_currentPage = pageNum;
    Reshow();
  }
  return true;
}

void CasebookPrintPreview::SetZoom(int percent)
{
  if (percent == m_currentZoom || percent <= 0)
    return;
  m_currentZoom = percent;
  // Every page drawn so far is at the old size.
  m_pages.clear();
  Reshow();
  if (m_previewCanvas)
    m_previewCanvas->Scroll(0, 0);
}

void CasebookPrintPreview::Reshow()
{
  if (!m_previewCanvas)
    return;
  AdjustScrollbars(m_previewCanvas);
  m_previewCanvas->Refresh();
}

wxSize CasebookPrintPreview::SheetSize() const
{
  // The sheet's pixels scaled by the zoom, at least one pixel each way.
  const double scale = m_currentZoom / 100.0;
  return wxSize(std::max(1, RoundToInt(m_pageWidth * m_previewScaleX * scale)),
                std::max(1, RoundToInt(m_pageHeight * m_previewScaleY * scale)));
}

wxRect CasebookPrintPreview::SheetRect(wxPreviewCanvas* canvas, int place) const
{
  const wxSize sheet = SheetSize();
  const wxSize client = canvas->GetClientSize();
  // The shown sheets side by side, a margin apart, centred while they fit and else from the margin.
  const int count = m_twoPages ? 2 : 1;
  const int width = count * sheet.x + (count - 1) * m_leftMargin;
  const int left = std::max(m_leftMargin, (client.x - width) / 2);
  const int top = std::max(m_topMargin, (client.y - sheet.y) / 2);
  return wxRect(left + place * (sheet.x + m_leftMargin), top, sheet.x, sheet.y);
}

const wxBitmap* CasebookPrintPreview::PageBitmap(int page)
{
  const auto found = m_pages.find(page);
  if (found != m_pages.end())
    return &found->second;
  const wxSize sheet = SheetSize();
  wxBitmap bitmap(sheet.x, sheet.y, 24);
  if (!bitmap.IsOk() || !RenderPageIntoBitmap(bitmap, page))
    return nullptr;
  return &m_pages.emplace(page, bitmap).first->second;
}

bool CasebookPrintPreview::UpdatePageRendering()
{
  if (!m_previewPrintout || !m_previewCanvas)
    return false;
  bool drawn = false;
  for (const int page : ShownPages())
    if (m_pages.count(page) == 0 && PageBitmap(page))
      drawn = true;
  return drawn;
}

bool CasebookPrintPreview::PaintPage(wxPreviewCanvas* canvas, wxDC& dc)
{
  if (!canvas)
    return false;
  const std::vector<int> shown = ShownPages();
  for (std::size_t place = 0; place < shown.size(); ++place) {
    const wxRect sheet = SheetRect(canvas, static_cast<int>(place));
    // The shadow under and right of the sheet, then the sheet framed one pixel outside the page.
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(sheet.x + kShadow, sheet.GetBottom() + 1, sheet.width, kShadow);
    dc.DrawRectangle(sheet.GetRight() + 1, sheet.y + kShadow, kShadow, sheet.height);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(sheet.x - 1, sheet.y - 1, sheet.width + 2, sheet.height + 2);
    const auto page = m_pages.find(shown[place]);
    if (page != m_pages.end())
      dc.DrawBitmap(page->second, sheet.GetTopLeft());
  }
  return !shown.empty();
}

void CasebookPrintPreview::AdjustScrollbars(wxPreviewCanvas* canvas)
{
  if (!canvas)
    return;
  // The room the shown sheets take with their margins, in whole scroll steps.
  const wxSize sheet = SheetSize();
  const int count = m_twoPages ? 2 : 1;
  const int width = count * sheet.x + (count + 1) * m_leftMargin + kShadow;
  const int height = sheet.y + 2 * m_topMargin + kShadow;
  if (canvas->GetVirtualSize() != wxSize(width, height))
    canvas->SetScrollbars(kScrollStep, kScrollStep, width / kScrollStep, height / kScrollStep, 0, 0, true);
}
