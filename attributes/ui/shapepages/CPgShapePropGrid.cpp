/*
 * Builds a form from the shape the target names, shows it in an entry window and writes the values
 * back on OK. The window displays a casebook the form owns, so it must let go before the form is
 * deleted.
 */
#include "attributes/ui/shapepages/CPgShapePropGrid.h"

#include "drawing/drawings/kDrawing.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "shapes/shape/kShape.h"

#include <wx/panel.h>
#include <wx/sizer.h>

CPgShapePropGrid::CPgShapePropGrid(std::string context, kDrawing* drawing, std::vector<DWORD> path,
                                   ShapeSettingsForm::EditTableLookup lookup)
    : CMFCPropertyPage("Settings"),
      m_context(std::move(context)),
      m_target(drawing, std::move(path)),
      m_form(std::move(lookup))
{}

// The entry window is a child of the page window and is destroyed with it, so m_window is used
// only while GetWindow() still returns a window.
CPgShapePropGrid::~CPgShapePropGrid()
{
  // The window lets go of the form's casebook before the form deletes it.
  if (m_window != nullptr && GetWindow() != nullptr)
    m_window->ClearFormDrawing();
}

wxWindow* CPgShapePropGrid::CreatePageWindow(wxWindow* parent)
{
  auto* page = new wxPanel(parent);
  // Without a form the page is an empty panel and m_window stays null, which the destructor and
  // OnOK test for.
  if (!m_form.Exec_Build(m_target))
    return page;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_window = new kWndFormEntry;
  m_window->Create(page, kFormWindowId);
  sizer->Add(m_window, 1, wxEXPAND);
  page->SetSizer(sizer);
  m_window->SetFormDrawing(m_form.Qry_Casebook(), std::string(), m_form.Qry_Form()->Qry_Id(), false, 0);
  return page;
}

void CPgShapePropGrid::OnOK()
{
  if (!m_form.Qry_IsBuilt())
    return;
  // Leaving the items stores what the focused one holds.
  if (m_window != nullptr && GetWindow() != nullptr)
    m_window->ClearFormDrawing();
  if (kShape* object = m_target.Qry_Object())
    ShapeSettingsForm::Exec_WriteBack(*object, m_form.Qry_Values());
}
