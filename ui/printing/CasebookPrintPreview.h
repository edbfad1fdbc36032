#pragma once
// The print preview the casebook's embedded preview shows: the pages of a printout on sheets of paper,
// one at a time or two side by side, stepped through page by page and zoomed through fixed steps. It
// draws each page at the screen's resolution onto a sheet of the print data's paper (letter when the
// data names none) and never prints: printing goes through the casebook's own print command.

#include <map>
#include <vector>
#include <wx/bitmap.h>
#include <wx/print.h>

class CasebookPrintPreview : public wxPrintPreviewBase {
public:
  // The resolution sheets are laid out at, for the screen and for the printout alike.
  static constexpr int kSheetDpi = 96;

  // Takes the printout over; a null printout gives a preview that is not IsOk().
  explicit CasebookPrintPreview(wxPrintout* printout);

  // The zoom steps, in percent, that zooming in and out walk through.
  static const std::vector<int>& ZoomSteps();

  bool IsTwoPages() const { return m_twoPages; }
  void SetTwoPages(bool twoPages);
  // Whether there is a page after the shown ones, or before the first shown.
  bool CanGoNext() const;
  bool CanGoPrevious() const;
  void GoNext();
  void GoPrevious();
  bool CanZoomIn() const;
  bool CanZoomOut() const;
  // One step up or down the zoom steps.
  void ZoomIn();
  void ZoomOut();
  // The page numbers on the screen now: the current page, and the next in two-page view when there is one.
  std::vector<int> ShownPages() const;

  // wxPrintPreviewBase
  bool Print(bool interactive) override;
  void DetermineScaling() override;
  bool SetCurrentPage(int pageNum) override;
  void SetZoom(int percent) override;
  bool UpdatePageRendering() override;
  bool PaintPage(wxPreviewCanvas* canvas, wxDC& dc) override;
  void AdjustScrollbars(wxPreviewCanvas* canvas) override;

private:
  // The sheet of one shown page on the canvas, by its place (0 left, 1 right).
  wxRect SheetRect(wxPreviewCanvas* canvas, int place) const;
  // The sheet's size on the screen at the zoom.
  wxSize SheetSize() const;
  // The page drawn at the zoom, made on first use.
  const wxBitmap* PageBitmap(int page);
  void Reshow();

  bool m_twoPages = false;
  std::map<int, wxBitmap> m_pages;
};
