// What opening a casebook asks of the casebook's rooms, each installed in a slot of its own.

#include "core/documents/OpenNewDocument.h"
#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<CasebookXmlCheck> gXmlCheck;
ServiceSlot<OpenDocumentCounter> gCounter;
ServiceSlot<FirstTemplateSource> gFirstTemplate;
ServiceSlot<WorkbookImportZeruriz> gImportZeruriz;
}  // namespace

CasebookXmlCheck InstallCasebookXmlChecker(CasebookXmlCheck check)
{
  return gXmlCheck.Exchange(std::move(check));
}

CasebookXmlCheck GetCasebookXmlChecker()
{
  return gXmlCheck.Get();
}

OpenDocumentCounter InstallOpenDocumentCounter(OpenDocumentCounter counter)
{
  return gCounter.Exchange(std::move(counter));
}

OpenDocumentCounter GetOpenDocumentCounter()
{
  return gCounter.Get();
}

FirstTemplateSource InstallFirstTemplateSource(FirstTemplateSource source)
{
  return gFirstTemplate.Exchange(std::move(source));
}

FirstTemplateSource GetFirstTemplateSource()
{
  return gFirstTemplate.Get();
}

WorkbookImportZeruriz InstallWorkbookImportZerurizSource(WorkbookImportZeruriz zeruriz)
{
  return gImportZeruriz.Exchange(std::move(zeruriz));
}

WorkbookImportZeruriz GetWorkbookImportZerurizSource()
{
  return gImportZeruriz.Get();
}

bool CheckCasebookXml(std::string& xml, std::string& zerurizFile, int& value, std::string& message)
{
  const CasebookXmlCheck check = gXmlCheck.Get();
  return check && check(xml, zerurizFile, value, message);
}

std::optional<int> OpenDocumentCountNow()
{
  const OpenDocumentCounter counter = gCounter.Get();
  return counter ? std::optional(counter()) : std::nullopt;
}

ICasebookDocTemplate* FirstDocumentTemplate()
{
  const FirstTemplateSource source = gFirstTemplate.Get();
  return source ? source() : nullptr;
}

bool ZerurizForWorkbookImport(std::string& zerurizFile, std::string& xslPath, std::string& error)
{
  const WorkbookImportZeruriz zeruriz = gImportZeruriz.Get();
  return zeruriz && zeruriz(zerurizFile, xslPath, error);
}
