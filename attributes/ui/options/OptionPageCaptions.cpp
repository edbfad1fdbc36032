/*
 * Maps a page's template number to the caption the sheet's tree shows, using fixed English
 * literals and no state. A number without a case gets an empty string.
 */
#include "attributes/ui/options/OptionPageCaptions.h"

#include "attributes/ui/options/OptionPageIds.h"

std::string OptionPageCaption(UINT templateId)
{
  // Labels (1048), 2427, 2429, 2431 and 1050 have no case, so they reach the default. A new
  // visible page needs a case here.
  switch (templateId) {
  case kFoldersPageId:
    return "File Locations";
  case kZerurizCustomizeTextPageId:
    return "Labels & Text";
  case kTouchscreenPageId:
    return "Touch Screen";
  case kPrintLogoPageId:
    return "Custom Logo";
  case kPrintToScalePageId:
    return "Print to Scale";
  case kPrintFmPageId:
    return "Print Measurement Items";
  case kEditorPageId:
    return "Editor";
  case kExportPageId:
    return "Export";
  case kTextPageId:
    return "Text";
  case kStreetsPageId:
    return "Streets";
  case kTemplatesPageId:
    return "Templates";
  case kSymbolCollectionsPageId:
    return "Symbol Collections";
  case kLanguagePageId:
    return "Language";
  case kCheckUpdatePageId:
    return "Updates";
  case kZerurizsSelectionPageId:
    return "Zerurizs";
  case kProxyServerPageId:
    return "Proxy Server";
  default:
    return {};
  }
}
