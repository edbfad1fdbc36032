#pragma once
// A print job the print dialog tests work on without a view: a print workbook of named pages, its
// page list in print order and the job's selection, lasso and mode as the dialog finds them.

#include "control/ui/views/kPrintContext.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/shape/ShapeFlags.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace print_dialog_test {

// The job: `pageCount` pages labelled "Page 1" onwards; `selected` names pages by their number from 1.
class PageJob {
public:
  explicit PageJob(std::size_t pageCount, const std::vector<std::size_t>& selected = {}, DWORD lassoDrawingId = 0)
      : context(nullptr, nullptr, nullptr, lassoDrawingId, lassoDrawingId != 0 ? 7 : 0)
  {
    context.printWorkbook = std::make_unique<kWrkBk>();
    for (std::size_t n = 1; n <= pageCount; ++n) {
      auto page = std::make_unique<kDrawing>();
      page->Exec_SetName("Page " + std::to_string(n));
      context.pageIds.push_back(context.printWorkbook->Exec_AppendDrawing(std::move(page))->Qry_Id());
    }
    for (const std::size_t n : selected)
      context.selectedPageIds.push_back(Id(n));
    // The dialog is shown on a job whose mode may still hold what an earlier dialog asked.
    context.mode = kPrintContext::kModePreview;
  }

  DWORD Id(std::size_t pageNumber) const { return context.pageIds.at(pageNumber - 1); }
  // The page numbers (from 1) of the job's selection.
  std::vector<std::size_t> SelectedNumbers() const
  {
    std::vector<std::size_t> numbers;
    for (const DWORD id : context.selectedPageIds)
      for (std::size_t n = 1; n <= context.pageIds.size(); ++n)
        if (Id(n) == id)
          numbers.push_back(n);
    return numbers;
  }
  // The page numbers (from 1) flagged not to print.
  std::vector<std::size_t> FlaggedNumbers() const
  {
    std::vector<std::size_t> numbers;
    for (std::size_t n = 1; n <= context.pageIds.size(); ++n)
      if (context.printWorkbook->Qry_DrawingById(Id(n))->Qry_Flag(1, ShapeFlag::kSuppressPrint) != 0)
        numbers.push_back(n);
    return numbers;
  }

  kPrintContext context;
};

}  // namespace print_dialog_test
