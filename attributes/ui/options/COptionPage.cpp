#include "attributes/ui/options/COptionPage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageCaptions.h"
#include "core/language/LoadResString.h"

COptionPage::COptionPage(UINT templateId)
    : CMFCPropertyPage(OptionPageCaption(templateId)), m_templateId(templateId), m_category(LoadResString(templateId))
{}

void COptionPage::OnOK()
{
  if (GetWindow() != nullptr && m_optionsSheet != nullptr && m_optionsSheet->IsInitialised() &&
      m_optionsSheet->GetActivePage() == this)
    m_optionsSheet->SaveOptions();
}
