/*
 * Builds the three pages over one working copy and guards the points page against being left with
 * refused input. Turning a page and pressing OK both go through CanLeaveCurrentPage, which makes
 * the points page write its rows into the copy. The import and export pages therefore find the
 * copy up to date when they are reached from there. Nothing here undoes changes to the copy after
 * Cancel.
 */
#include "measure/ui/stations/CStationLineSheet.h"

#include "core/language/LoadResString.h"
#include "measure/ui/stations/CPgStationLineExport.h"
#include "measure/ui/stations/CPgStationLineImport.h"
#include "measure/ui/stations/CPgStationLinePoints.h"
#include "wx/WxResources.h"

#include <wx/bookctrl.h>
#include <wx/notebook.h>

namespace {
constexpr UINT kCaption = 5576;  // "Station Line"

// The page's caption as its layout gives it.
wxString PageCaption(std::uint32_t layout)
{
  return LoadControlLabel(layout, layout);
}
}  // namespace

CStationLineSheet::CStationLineSheet(kStationLn& copy, const kDgmScale& scale, bool metric)
    : m_copy(copy), m_scale(scale), m_metric(metric)
{}

bool CStationLineSheet::Create(wxWindow* parent)
{
  if (!wxPropertySheetDialog::Create(parent, wxID_ANY, wxString::FromUTF8(LoadResString(kCaption))))
    return false;
  CreateButtons(wxOK | wxCANCEL);
  wxBookCtrlBase* book = GetBookCtrl();
  m_points = new CPgStationLinePoints(m_copy, m_scale, m_metric);
  // The import page keeps a reference to the points page, so that page has to exist first and is
  // deleted last below.
  m_import = new CPgStationLineImport(*m_points);
  m_export = new CPgStationLineExport(m_copy, m_scale, m_metric);
  // The pages are not yet in the book here, and one whose layout failed to load may have no
  // parent, so all three are deleted by hand and their pointers cleared.
  if (!m_points->Create(book) || !m_import->Create(book) || !m_export->Create(book)) {
    delete m_export;
    delete m_import;
    delete m_points;
    m_points = nullptr;
    m_import = nullptr;
    m_export = nullptr;
    return false;
  }
  book->AddPage(m_points, PageCaption(CPgStationLinePoints::kLayout));
  book->AddPage(m_import, PageCaption(CPgStationLineImport::kLayout));
  book->AddPage(m_export, PageCaption(CPgStationLineExport::kLayout));
  book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CStationLineSheet::OnPageChanging, this);
  Bind(wxEVT_BUTTON, &CStationLineSheet::OnOK, this, wxID_OK);
  LayoutDialog();
  return true;
}

bool CStationLineSheet::CanLeaveCurrentPage()
{
  // The order matters: OnKillActive saves rows and may open a cell, so it runs only while the
  // points page is the one shown.
  return GetBookCtrl()->GetCurrentPage() != m_points || m_points->OnKillActive();
}

void CStationLineSheet::OnPageChanging(wxBookCtrlEvent& event)
{
  if (!CanLeaveCurrentPage())
    event.Veto();
}

void CStationLineSheet::OnOK(wxCommandEvent&)
{
  if (CanLeaveCurrentPage())
    EndModal(wxID_OK);
}
