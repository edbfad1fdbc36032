#include "ui/printing/PrintPageSelection.h"

#include "control/ui/views/kPrintContext.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/shape/ShapeFlags.h"

#include <algorithm>

namespace {
// The flag set that holds the page's not-printable flag.
constexpr int kPrintFlagSet = 1;
}  // namespace

void PrintPageSelection::Open()
{
  m_context.mode = kPrintContext::kModePrint;
  // A lasso print prints its one region: the pages cannot be chosen.
  m_selectedPagesEnabled = m_context.lassoDrawingId == 0;
  Fill();
  if (m_context.selectedPageIds.empty()) {
    m_range = Range::kAll;
    m_listEnabled = false;
    EnableListButtons(false);
  } else {
    // A job that comes back with pages chosen opens on them, as if "Selected Pages" were clicked.
    m_listEnabled = true;
    EnableListButtons(true);
    ChooseSelectedPages();
  }
  if (m_items.size() < 2 || m_context.lassoDrawingId != 0)
    EnableListButtons(false);
  UpdateActions();
}

void PrintPageSelection::Fill()
{
  m_items.clear();
  kWrkBk* workbook = m_context.printWorkbook.get();
  if (!workbook)
    return;
  const std::vector<DWORD>& selected = m_context.selectedPageIds;
  const bool tickAll = m_context.lassoDrawingId != 0 || selected.empty();
  for (const DWORD id : m_context.pageIds) {
    // A page the print workbook no longer holds cannot be printed: it is not offered.
    const kDrawing* page = workbook->Qry_DrawingById(id);
    if (!page)
      continue;
    const bool ticked = tickAll || std::find(selected.begin(), selected.end(), id) != selected.end();
    m_items.push_back({page->Qry_DisplayLabel(), id, ticked});
  }
}

void PrintPageSelection::ChooseAll()
{
  m_range = Range::kAll;
  if (m_listEnabled) {
    TickAll(false);
    m_listEnabled = false;
    EnableListButtons(false);
  }
  // With the list off every page prints, so the actions are possible again.
  UpdateActions();
}

void PrintPageSelection::ChooseSelectedPages()
{
  if (!m_selectedPagesEnabled)
    return;
  m_range = Range::kSelectedPages;
  if (!m_listEnabled) {
    m_listEnabled = true;
    TickAll(true);
    EnableListButtons(true);
  }
  UpdateActions();
}

void PrintPageSelection::SelectAll()
{
  if (m_listEnabled)
    TickAll(true);
  UpdateActions();
}

void PrintPageSelection::SelectNone()
{
  if (m_listEnabled)
    TickAll(false);
  UpdateActions();
}

void PrintPageSelection::SetTicked(std::size_t index, bool ticked)
{
  if (!m_listEnabled || index >= m_items.size())
    return;
  m_items[index].ticked = ticked;
  UpdateActions();
}

void PrintPageSelection::TickAll(bool ticked)
{
  for (Item& item : m_items)
    item.ticked = ticked;
}

void PrintPageSelection::EnableListButtons(bool enabled)
{
  m_selectAllEnabled = enabled;
  m_selectNoneEnabled = enabled;
}

void PrintPageSelection::UpdateActions()
{
  // With the list on, something must be ticked to print; with it off, every page prints.
  m_actionsEnabled =
      !m_listEnabled || std::any_of(m_items.begin(), m_items.end(), [](const Item& item) { return item.ticked; });
}

void PrintPageSelection::Print()
{
  StoreSelection();
}

void PrintPageSelection::CreatePdf()
{
  StoreSelection();
  m_context.mode = kPrintContext::kModePdf;
}

void PrintPageSelection::Preview()
{
  StoreSelection();
  m_context.mode = kPrintContext::kModePreview;
}

void PrintPageSelection::StoreSelection()
{
  std::vector<DWORD>& selected = m_context.selectedPageIds;
  selected.clear();
  if (m_listEnabled) {
    for (const Item& item : m_items)
      if (item.ticked && item.drawingId != 0)
        selected.push_back(item.drawingId);
    // Every page ticked is no selection: all pages print.
    if (selected.size() == m_items.size())
      selected.clear();
  }
  kWrkBk* workbook = m_context.printWorkbook.get();
  if (selected.empty() || !workbook)
    return;
  // The pages left out are marked not to print, the chosen ones cleared of the mark.
  for (const DWORD id : m_context.pageIds) {
    kDrawing* page = workbook->Qry_DrawingById(id);
    if (!page)
      continue;
    const bool chosen = std::find(selected.begin(), selected.end(), id) != selected.end();
    page->SetFlag(kPrintFlagSet, ShapeFlag::kSuppressPrint, !chosen);
  }
}
