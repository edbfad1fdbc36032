#include "spell/ui/CSpellOptionsPropSht.h"

#include "spell/WordTokeniser.h"

CSpellOptionsPropSht::CSpellOptionsPropSht(CSpellMgr& manager, const CString& caption)
    : CMFCPropertySheet(caption),
      m_manager(manager),
      m_general(manager, m_model.general),
      m_user(m_model.userWords),
      m_custom(m_model.customWords),
      m_replace(manager, m_model.replace)
{
  AddPages();
}

CSpellOptionsPropSht::CSpellOptionsPropSht(CSpellMgr& manager, UINT captionString, wxWindow* parent, UINT firstPage)
    : CSpellOptionsPropSht(manager, LoadSpellText(captionString))
{
  m_parent = parent;
  m_firstPage = static_cast<int>(firstPage);
}

CSpellOptionsPropSht::~CSpellOptionsPropSht()
{
  // The page windows go while the pages they call are still members.
  ReleasePages();
}

void CSpellOptionsPropSht::AddPages()
{
  AddPage(&m_general);
  AddPage(&m_user);
  AddPage(&m_custom);
  AddPage(&m_replace);
}

void CSpellOptionsPropSht::OnInitDialog()
{
  CMFCPropertySheet::OnInitDialog();
  // Hidden, they show no text; an empty label would give them their stock texts back.
  for (const Button button : {kApplyButton, kHelpButton})
    ShowButton(button, false);
  if (m_firstPage != 0)
    SetActivePage(m_firstPage);
}

void CSpellOptionsPropSht::LoadSettings()
{
  m_model.LoadSettings(m_manager);
}

bool CSpellOptionsPropSht::RunModal()
{
  return DoModal(m_parent) == wxID_OK;
}

void CSpellOptionsPropSht::SaveSettings()
{
  m_model.SaveSettings(m_manager);
}
