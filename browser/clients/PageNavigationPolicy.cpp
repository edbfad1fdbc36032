#include "browser/clients/PageNavigationPolicy.h"

#include "core/base/Log.h"
#include "web/ProgramPages.h"

bool RefusePageNavigation(const CefBrowser& browser, const std::string& url, bool startedByPage)
{
  if (!startedByPage || IsProgramPageUrl(url))
    return false;
  QLOG(kLogWarning) << "Refused the page's navigation of browser " << browser.GetIdentifier() << " to " << url;
  return true;
}

void LogRefusedPopup(const CefBrowser& browser, const std::string& url)
{
  QLOG(kLogWarning) << "Refused a popup of browser " << browser.GetIdentifier() << " to " << url;
}
