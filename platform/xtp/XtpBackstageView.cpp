#include "xtp/XtpBackstageView.h"

#include <wx/listbox.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>

wxDEFINE_EVENT(EVT_XTP_BACKSTAGE_PAGE, XtpBackstagePageEvent);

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
  // Escape closes the backstage from wherever the focus is inside it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && IsShown())
      CloseBackstage();
    else
      event.Skip();
  });
  // Closing the view leaves the page that was shown; opening it activates the default entry again.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown() && m_activePage) {
      NotifyPage(m_activePage, false);
      m_activePage = nullptr;
    }
    event.Skip();
  });
}

void XtpBackstageView::CloseBackstage()
{
  if (m_close)
    m_close();
  else
    Hide();
}

bool XtpBackstageView::NotifyPage(wxWindow* page, bool activating)
{
  XtpBackstagePageEvent event(EVT_XTP_BACKSTAGE_PAGE, activating);
  event.SetEventObject(page);
  page->GetEventHandler()->ProcessEvent(event);
  return !event.IsRefused();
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
  if (m_pageIndex[index] >= 0) {
    wxWindow* page = m_pages->GetPage(static_cast<std::size_t>(m_pageIndex[index]));
    if (page != m_activePage) {
      // The page going away may keep its place; the new one may refuse its activation.
      if (m_activePage && !NotifyPage(m_activePage, false))
        return;
      m_pages->SetSelection(static_cast<std::size_t>(m_pageIndex[index]));
      m_activePage = NotifyPage(page, true) ? page : nullptr;
    }
  }
  if (m_pageIndex[index] >= 0)
    return;
  // A command entry runs its command; a tab only shows its page.
  wxCommandEvent command(wxEVT_MENU, m_ids[index]);
  command.SetEventObject(this);
  GetParent()->GetEventHandler()->ProcessEvent(command);
}
