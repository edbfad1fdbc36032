#include "xtp/XtpRibbonBar.h"

#include "xtp/XtpBackstageView.h"

#include <wx/button.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

namespace {

// The kit's Office 2013 paint theme; every other theme takes wx's default look.
constexpr int kOffice2013Theme = 12;
// The room between the File button and the ribbon.
constexpr int kSystemButtonGap = 2;

}  // namespace

XtpRibbonBar::XtpRibbonBar(wxWindow* parent, const std::string& title, int theme)
    : wxPanel(parent, wxID_ANY), m_title(title)
{
  SetName(wxString::FromUTF8(title));
  m_system = new wxButton(this, wxID_ANY, "File");
  m_ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxRIBBON_BAR_DEFAULT_STYLE & ~wxRIBBON_BAR_FLOW_VERTICAL);
  if (theme == kOffice2013Theme)
    m_ribbon->SetArtProvider(new wxRibbonMSWArtProvider);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  // The File button sits at the top left, level with the tabs, as a button of its own size: stretched
  // down the ribbon's height it would be a strip.
  sizer->Add(m_system, 0, wxALIGN_TOP | wxRIGHT, kSystemButtonGap);
  sizer->Add(m_ribbon, 1, wxEXPAND);
  SetSizer(sizer);
  m_system->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ShowBackstage(!IsBackstageShown()); });
}

wxRibbonPage* XtpRibbonBar::AddTab(int id, const wxString& caption)
{
  if (!m_ribbon)
    return nullptr;
  // Window identifiers stop below 32767 while tab ids go beyond, so the tab carries its id as its name.
  auto* page = new wxRibbonPage(m_ribbon, wxID_ANY, caption);
  page->SetName(wxString::Format("%d", id));
  return page;
}

wxRibbonPanel* XtpRibbonBar::AddGroup(wxRibbonPage& tab, const wxString& caption)
{
  // The panels never collapse to a single button: the ribbon hides whole groups itself.
  return new wxRibbonPanel(&tab, wxID_ANY, caption, wxNullBitmap, wxDefaultPosition, wxDefaultSize,
                           wxRIBBON_PANEL_NO_AUTO_MINIMISE);
}

void XtpRibbonBar::SetSystemButton(int commandId, int style)
{
  m_systemId = commandId;
  m_systemStyle = style;
}

void XtpRibbonBar::SetBackstage(XtpBackstageView* backstage)
{
  m_backstage = backstage;
  if (m_backstage)
    m_backstage->SetCloseHandler([this] { ShowBackstage(false); });
}

void XtpRibbonBar::ShowBackstage(bool show)
{
  if (!m_backstage)
    return;
  wxWindow* frame = m_backstage->GetParent();
  if (show) {
    m_backstage->SetSize(frame->GetClientRect());
    m_backstage->UpdateEntryStates();
    m_backstage->SelectDefaultEntry();
    m_backstage->Raise();
  }
  m_backstage->Show(show);
}

bool XtpRibbonBar::IsBackstageShown() const
{
  return m_backstage && m_backstage->IsShown();
}

void XtpRibbonBar::SetFontHeight(int pixels)
{
  m_fontHeight = pixels;
  wxFont font = GetFont();
  font.SetPixelSize(wxSize(0, pixels));
  m_system->SetFont(font);
  // The caption's new size makes the button's: the bar lays out again around it.
  m_system->InvalidateBestSize();
  m_system->SetMinSize(m_system->GetBestSize());
  Layout();
  if (wxRibbonArtProvider* art = m_ribbon->GetArtProvider()) {
    for (const int which :
         {wxRIBBON_ART_TAB_LABEL_FONT, wxRIBBON_ART_BUTTON_BAR_LABEL_FONT, wxRIBBON_ART_PANEL_LABEL_FONT})
      art->SetFont(which, font);
  }
}

void XtpRibbonBar::SetToolTips(const XtpToolTipSettings& settings)
{
  m_toolTips = settings;
  wxToolTip::SetDelay(settings.initialDelayMs);
}
