/*
 * Makes a page's window on the first request and hands the same one back until the sheet has it
 * forgotten.
 */
#include "core/ui/CMFCPropertyPage.h"

#include <utility>
#include <wx/panel.h>

CMFCPropertyPage::CMFCPropertyPage(std::string caption) : m_caption(std::move(caption)) {}

wxWindow* CMFCPropertyPage::CreatePageWindow(wxWindow* parent)
{
  return new wxPanel(parent);
}

wxWindow* CMFCPropertyPage::MakeWindow(wxWindow* parent)
{
  if (m_window == nullptr)
    m_window = CreatePageWindow(parent);
  return m_window;
}
