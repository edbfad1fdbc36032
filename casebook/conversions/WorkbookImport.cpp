// What the document opener asks of a casebook: casebook XML opened as the document, a workbook file
// imported into it, and the zeruriz that workbook imports use.

#include "casebook/conversions/CasebookConversions.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/base/Log.h"
#include "core/documents/OpenNewDocument.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/ZerurizCache.h"

int CCasebookDoc::Exec_ConvertXMLFileToCasebook(const std::string& xmlFile, const std::string& zerurizPath,
                                                int fromMobile, std::string& error)
{
  QLOG(kLogInfo) << "BEGIN";
  std::string casebookPath;
  if (casebook_conversions::MakeTempName(casebook_conversions::CasebookExtension(), casebookPath, error) &&
      CasebookLoadFromImplicitXml(xmlFile, casebookPath, zerurizPath, error, true, fromMobile != 0) == 1)
  {
    // Opening takes the temporary file's name as the title; the document keeps the title it had, and
    // its path name is made from that.
    const std::string title = GetTitle();
    if (OnOpenDocument(casebookPath)) {
      SetTitle(title);
      SetPathName({}, true);
      return 1;
    }
    error = "Unable to open the casebook converted from XML: " + casebookPath;
  }
  QLOG(kLogError) << "Exec_ConvertXMLFileToCasebook: " << error;
  return 0;
}

void InstallWorkbookImportZeruriz()
{
  InstallWorkbookImportZerurizSource([](std::string& zerurizFile, std::string& xslPath, std::string& error) {
    kGlobals* globals = GetCurrentGlobals();
    return globals && globals->GetZerurizCache().Qry_ZerurizForDiagramWorkbookImport(zerurizFile, xslPath, error) == 1;
  });
}
