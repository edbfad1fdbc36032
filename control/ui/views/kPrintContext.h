#pragma once
// One print, preview or PDF job over a casebook: the print workbook built for it, which of its
// drawings are pages and in which order, the pages the user ticked, the job's default page size and
// what the print dialog asked for. The view that prints holds it from the preparation of the job to
// its end; the print dialog reads and writes its page selection and mode.

#include "afx/WinTypes.h"
#include "core/base/kResult.h"
#include "core/seams/casebook/IPrintContext.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class CCasebookViewCommon;
class CDC;
class CPrintInfo;
class kDrawing;
class kWrkBk;

class kPrintContext : public IPrintContext {
public:
  // What the print dialog asked for when it closed.
  static constexpr int kModePrint = 0;
  static constexpr int kModePreview = 3;
  static constexpr int kModePdf = 5;
  // Page orientations.
  static constexpr int kPortrait = 1;
  static constexpr int kLandscape = 2;
  // The colour mode pages render in.
  static constexpr int kRenderMode = 2;

  // The default page is 8.5 x 11 in, or the paper of the document's stored print settings (property
  // 27) in their orientation.
  kPrintContext(CCasebookViewCommon* view, CCasebookDoc* document, kWrkBk* workbook, std::uint32_t lassoDrawingId,
                std::uint32_t lassoShapeId);
  ~kPrintContext() override;
  kPrintContext(const kPrintContext&) = delete;
  kPrintContext& operator=(const kPrintContext&) = delete;

  // (Re)builds the print workbook and the page list. A print workbook already built is kept while no
  // pages are selected; the builder's failure comes back as it is, the page list unchanged.
  kResult Exec_BuildPages();
  // The page count, the print dialog and the run's preparation; false when nothing is to print.
  BOOL Exec_PreparePrinting(CPrintInfo* info);
  // Turns the device to the orientation of the current page and maps the page's drawing onto the
  // printable area at true size; the mapping stays on `dc` for Exec_PrintPage.
  void Exec_PrepareDC(CDC* dc, CPrintInfo* info);
  // Renders the current page with the mapping Exec_PrepareDC left.
  void Exec_PrintPage(CDC* dc, CPrintInfo* info);

  // The orientation page n prints in: landscape when its height is not greater than its width, its
  // size its own when both its form width and height are set, else the job's default; 0 for no page.
  int Qry_PageOrientation(UINT pageNumber) const;
  // Writes the pages to a PDF file through the installed saver; false with the reason when nothing
  // was written.
  BOOL Exec_SavePdf(const std::string& target, bool showProgress, bool openAfterwards, std::string& reason);

  // The pages in print order: the selection when there is one, else the print workbook's pages.
  std::vector<DWORD> Qry_PageList() const;
  // The drawing of page n (from 1); null beyond the list and for an identifier the print workbook lacks.
  kDrawing* Qry_Page(UINT pageNumber) const;

  // IPrintContext
  ICasebookDocument* Qry_Document() override;
  unsigned Qry_LassoDrawingId() const override { return lassoDrawingId; }
  unsigned Qry_LassoId() const override { return lassoShapeId; }
  void SetOutputWorkbook(std::unique_ptr<IWorkbook> workbook) override;

  CCasebookViewCommon* view;
  CCasebookDoc* document;
  kWrkBk* workbook;
  std::uint32_t lassoDrawingId;
  std::uint32_t lassoShapeId;
  std::unique_ptr<kWrkBk> printWorkbook;
  std::vector<DWORD> pageIds;
  std::vector<DWORD> selectedPageIds;
  double pageWidth = 8.5;
  double pageHeight = 11;
  int mode = kModePrint;
  bool discard = false;

private:
  // The print workbook's pages by the document's type: every form page for a zeruriz master, the
  // printable ones otherwise.
  std::vector<DWORD> Qry_PrintWorkbookPages() const;
  // The current page of `info` when it has something to draw; null without device, page or extent.
  kDrawing* Qry_DrawnPage(CDC* dc, const CPrintInfo* info) const;
  // Queues the command to the view; it arrives after the current handler returns.
  void PostToView(int command) const;
};
