/*
 * Fills the set of functions through which the mobile import opens archives, checks and loads
 * casebook XML and opens a document, binding them to the zip utility, the casebook document and
 * the application.
 */
#include "exchange/mobile/MobileImportServices.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/app/CAppCommon.h"

MobileImportServices DefaultMobileImportServices()
{
  MobileImportServices services;
  services.openArchive = ZipUtil::OpenArchive;
  services.closeArchive = ZipUtil::CloseArchive;
  services.checkXml = [](std::string& xml, std::string& zerurizPath, int& fromMobile, std::string& error) {
    // The casebook's numeric result becomes a bool: anything but zero is success.
    return CCasebookDoc::IsCasebookXmlReadyToImport(xml, zerurizPath, fromMobile, error) != 0;
  };
  services.importXml = [](const std::string& xml, const std::string& target, const std::string& zerurizPath,
                          std::string& error, bool showProgress, bool fromMobile) {
    return CCasebookDoc::CasebookLoadFromImplicitXml(xml, target, zerurizPath, error, showProgress, fromMobile) != 0;
  };
  services.openNewDocument = [](const std::string& casebookXmlFile) {
    // Without an application object nothing is opened, and the caller is not told.
    if (CAppCommon* app = GetAppCommon())
      app->OpenNewDocument("", casebookXmlFile);
  };
  return services;
}
