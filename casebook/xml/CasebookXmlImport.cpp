// The checks before casebook XML becomes a casebook, and the hand-off of mobile archives.
#include "casebook/xml/CasebookXmlImport.h"

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "casebook/xml/CasebookXMLUtil.h"
#include "casebook/xml/MobileArchiveImporter.h"
#include "core/base/Log.h"
#include "core/documents/OpenNewDocument.h"
#include "core/files/FileHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/language/MessageTexts.h"

namespace casebookxmlimport {

constexpr UINT kStrZerurizNotLoaded = 136;
constexpr UINT kStrVersionDiffers = 144;

std::string ZerurizFilePath(const std::string& name)
{
  return CurrentFormsFolder() + "/" + name;
}

// String 136 with the path, followed on its own line by what the reader noted about the XML.
std::string ZerurizNotLoaded(const std::string& path, const std::string& note)
{
  std::string text = FormatNumberedMessage(kStrZerurizNotLoaded, {path});
  QLOG(kLogFatal) << text;
  if (!note.empty())
    text += "\n" + note;
  return text;
}

}  // namespace casebookxmlimport

// Returns 1 when the XML can be loaded. Until the zeruriz and its file are both found, zerurizPath
// holds just the name from the XML; after that it holds the full path. The xml argument is
// replaced for mobile XML only.
int CCasebookDoc::IsCasebookXmlReadyToImport(std::string& xml, std::string& zerurizPath, int& fromMobile,
                                             std::string& error)
{
  using namespace casebookxmlimport;
  fromMobile = 0;
  CasebookXMLUtil reader(xml, error);
  zerurizPath = reader.GetZerurizName();
  if (!error.empty())
    return 0;
  const std::string file = ZerurizFilePath(reader.GetZerurizName());
  const std::shared_ptr<ICasebookDocument> zeruriz = FindZerurizByMasterFile(reader.GetZerurizName());
  if (!zeruriz) {
    error = ZerurizNotLoaded(file, reader.GetMessage());
    return 0;
  }
  std::string warning;
  const std::string installedVersion = zeruriz->GetDocProperty(kPropFsVersion);
  // Another version does not stop the import. Installed "2.1" against "2.0" in the XML gives the
  // warning, while "2.1a" and "2.1A" count as equal.
  if (!TextUtil::EqualsNoCase(installedVersion, reader.GetZerurizVersion())) {
    warning = FormatNumberedMessage(kStrVersionDiffers, {zeruriz->GetDocProperty(kPropFsDescription), installedVersion,
                                                         reader.GetZerurizVersion()});
    QLOG(kLogFatal) << warning;
  }
  // A zeruriz can be found by its name while its file is absent, and the caller is handed the
  // file's path, so the file is checked too.
  if (!FileExists(file)) {
    error = ZerurizNotLoaded(file, {});
    return 0;
  }
  zerurizPath = file;
  if (!reader.IsMobile())
    return 1;
  fromMobile = 1;
  // The conversion sets error to its own last problem, so the version warning is added only when
  // that is empty. Text in error therefore does not mean failure; an empty xml does.
  xml = reader.ConvertMobileXml(error);
  if (!warning.empty() && error.empty())
    error = warning;
  return xml.empty() ? 0 : 1;
}

int CCasebookDoc::CasebookLoadFromMobile(const std::string& archivePath, std::string& casebookPath, int option)
{
  const MobileArchiveImporterFactory factory = g_mobileArchiveImporter.Get();
  std::unique_ptr<IMobileArchiveImporter> importer = factory ? factory() : nullptr;
  std::string error;
  // An importer that is missing short-circuits to false, and the fixed text below then stands in
  // for the reason it could not give.
  const bool imported = importer && importer->ImportArchive(archivePath, casebookPath, error, option);
  if (!importer)
    error = kMobileImportUnavailable;
  if (!imported) {
    QLOG(kLogFatal) << "CCasebookDoc::CasebookLoadFromMobile: " << error;
    return 0;
  }
  // An imported casebook may still carry a warning, such as a zeruriz of another version.
  if (!error.empty())
    QLOG(kLogWarning) << "CCasebookDoc::CasebookLoadFromMobile: " << error;
  return 1;
}

// Adapts the int result to the bool the checker returns; the texts and the mobile flag pass
// through by reference.
void InstallCasebookXmlCheck()
{
  InstallCasebookXmlChecker([](std::string& xml, std::string& zerurizFile, int& fromMobile, std::string& message) {
    return CCasebookDoc::IsCasebookXmlReadyToImport(xml, zerurizFile, fromMobile, message) == 1;
  });
}
