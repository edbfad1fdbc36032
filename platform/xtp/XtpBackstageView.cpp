#include "xtp/XtpBackstageView.h"

#include <wx/listbox.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>

XtpBackstageView::XtpBackstageView(wxWindow* parent, int theme, bool doubleBuffered)
    : wxPanel(parent, wxID_ANY), m_theme(theme)
{
  SetDoubleBuffered(doubleBuffered);
  Hide();
  m_entries = new wxListBox(this, wxID_ANY);
  m_pages = new wxSimplebook(this, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_entries, 0, wxEXPAND);
  sizer->Add(m_pages, 1, wxEXPAND);
  SetSizer(sizer);
  m_entries->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(); });
}

void XtpBackstageView::AddTab(wxWindow* page, int commandId, const std::string& caption)
{
  page->Reparent(m_pages);
  m_pages->AddPage(page, wxString::FromUTF8(caption));
  m_pageIndex.push_back(static_cast<int>(m_pages->GetPageCount()) - 1);
  m_ids.push_back(commandId);
  m_captions.push_back(caption);
  m_entries->Append(wxString::FromUTF8(caption));
}

void XtpBackstageView::AddCommand(int commandId, const std::string& caption)
{
  m_pageIndex.push_back(-1);
  m_ids.push_back(commandId);
  m_captions.push_back(caption);
  m_entries->Append(wxString::FromUTF8(caption));
}

void XtpBackstageView::SetDefaultItem(int index)
{
  m_default = index;
  if (index >= 0 && index < static_cast<int>(m_ids.size()) && m_pageIndex[static_cast<std::size_t>(index)] >= 0) {
    m_entries->SetSelection(index);
    m_pages->SetSelection(static_cast<std::size_t>(m_pageIndex[static_cast<std::size_t>(index)]));
  }
}

wxWindow* XtpBackstageView::GetSelectedPage() const
{
  const int entry = m_entries->GetSelection();
  if (entry == wxNOT_FOUND || m_pageIndex[static_cast<std::size_t>(entry)] < 0)
    return nullptr;
  return m_pages->GetPage(static_cast<std::size_t>(m_pageIndex[static_cast<std::size_t>(entry)]));
}

void XtpBackstageView::SelectEntry(int index)
{
  if (index < 0 || index >= static_cast<int>(m_ids.size()))
    return;
  m_entries->SetSelection(index);
  OnSelect();
}

void XtpBackstageView::OnSelect()
{
  const int entry = m_entries->GetSelection();
  if (entry == wxNOT_FOUND)
    return;
  const auto index = static_cast<std::size_t>(entry);
  if (m_pageIndex[index] >= 0)
    m_pages->SetSelection(static_cast<std::size_t>(m_pageIndex[index]));
  wxCommandEvent command(wxEVT_MENU, m_ids[index]);
  command.SetEventObject(this);
  GetParent()->GetEventHandler()->ProcessEvent(command);
}
