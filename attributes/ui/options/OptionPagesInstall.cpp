/*
 * Turns the template number of an options or print page into a newly built page object, and plugs
 * that mapping into the sheet through a replaceable factory. InstallOptionPages has to run before
 * a sheet asks for its pages, because a page comes from whichever factory is set at that moment.
 * AreOptionPagesInstalled checks the outcome by building one page and looking at its type.
 */
#include "attributes/ui/options/OptionPagesInstall.h"

#include "attributes/ui/optionpages/CCheckUpdatePage.h"
#include "attributes/ui/optionpages/CEditorPage.h"
#include "attributes/ui/optionpages/CExportPage.h"
#include "attributes/ui/optionpages/CFoldersPage.h"
#include "attributes/ui/optionpages/CLabelsPage.h"
#include "attributes/ui/optionpages/CLanguagePage.h"
#include "attributes/ui/optionpages/CProxyServerPage.h"
#include "attributes/ui/optionpages/CStreetsPage.h"
#include "attributes/ui/optionpages/CSymbolCollectionsPage.h"
#include "attributes/ui/optionpages/CTemplatesPage.h"
#include "attributes/ui/optionpages/CTextPage.h"
#include "attributes/ui/optionpages/CTouchscreenPage.h"
#include "attributes/ui/optionpages/CZerurizCustomizeTextPage.h"
#include "attributes/ui/optionpages/CZerurizsSelectionPage.h"
#include "attributes/ui/options/CMapLayerPage.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/printpages/CPrintFmPage.h"
#include "attributes/ui/printpages/CPrintLogoPage.h"
#include "attributes/ui/printpages/CPrintOnFormPage.h"
#include "attributes/ui/printpages/CPrintStandardPage.h"
#include "attributes/ui/printpages/CPrintToScalePage.h"

// Ownership passes to the caller and nothing is cached, so two calls with the same number give two
// independent pages. A further page class needs its own case here, or its number ends in the
// default branch.
std::unique_ptr<COptionPage> MakeBuiltOptionPage(UINT templateId)
{
  switch (templateId) {
  case kFoldersPageId:
    return std::make_unique<CFoldersPage>();
  case kTouchscreenPageId:
    return std::make_unique<CTouchscreenPage>();
  case kEditorPageId:
    return std::make_unique<CEditorPage>();
  case kPrintToScalePageId:
    return std::make_unique<CPrintToScalePage>();
  case kPrintFmPageId:
    return std::make_unique<CPrintFmPage>();
  case kExportPageId:
    return std::make_unique<CExportPage>();
  case kTextPageId:
    return std::make_unique<CTextPage>();
  case kStreetsPageId:
    return std::make_unique<CStreetsPage>();
  case kLabelsPageId:
    return std::make_unique<CLabelsPage>();
  case kPrintStandardPageId:
    return std::make_unique<CPrintStandardPage>();
  case kPrintOcxPageId:
    return std::make_unique<CPrintOcxPage>();
  case kPrintOnFormPageId:
    return std::make_unique<CPrintOnFormPage>();
  case kTemplatesPageId:
    return std::make_unique<CTemplatesPage>();
  case kPrintLogoPageId:
    return std::make_unique<CPrintLogoPage>();
  case kSymbolCollectionsPageId:
    return std::make_unique<CSymbolCollectionsPage>();
  case kLanguagePageId:
    return std::make_unique<CLanguagePage>();
  case kZerurizCustomizeTextPageId:
    return std::make_unique<CZerurizCustomizeTextPage>();
  case kCheckUpdatePageId:
    return std::make_unique<CCheckUpdatePage>();
  case kZerurizsSelectionPageId:
    return std::make_unique<CZerurizsSelectionPage>();
  case kProxyServerPageId:
    return std::make_unique<CProxyServerPage>();
  case kMapLayerPageId:
    return std::make_unique<CMapLayerPage>();
  // The caller has to test for null before it uses the page.
  default:
    return nullptr;
  }
}

// Keeping the returned factory lets a caller put it back later through SetOptionPageFactory.
OptionPageFactory InstallOptionPages()
{
  return SetOptionPageFactory(MakeBuiltOptionPage);
}

bool AreOptionPagesInstalled()
{
  const OptionPageFactory factory = GetOptionPageFactory();
  // A missing factory ends the test before the call. The page made for the check lives until the
  // end of this statement, so the cast sees a live object; a null or differently typed page gives
  // false.
  return factory && dynamic_cast<CEditorPage*>(factory(kEditorPageId).get()) != nullptr;
}
