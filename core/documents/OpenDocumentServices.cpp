// What opening a casebook asks of the casebook's rooms, each installed in a slot of its own.

#include "core/documents/OpenNewDocument.h"
#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
// An empty function in a slot stands for a part that is not installed. The four functions at the
// end of the file test for it before they call.
ServiceSlot<CasebookXmlCheck> gCasebookXmlCheck;
ServiceSlot<OpenDocumentCounter> gOpenDocumentCounter;
ServiceSlot<FirstTemplateSource> gFirstTemplateSource;
ServiceSlot<WorkbookImportZeruriz> gWorkbookImportZeruriz;
}  // namespace

CasebookXmlCheck InstallCasebookXmlChecker(CasebookXmlCheck check)
{
  return gCasebookXmlCheck.Exchange(std::move(check));
}

CasebookXmlCheck GetCasebookXmlChecker()
{
  return gCasebookXmlCheck.Get();
}

OpenDocumentCounter InstallOpenDocumentCounter(OpenDocumentCounter counter)
{
  return gOpenDocumentCounter.Exchange(std::move(counter));
}

OpenDocumentCounter GetOpenDocumentCounter()
{
  return gOpenDocumentCounter.Get();
}

FirstTemplateSource InstallFirstTemplateSource(FirstTemplateSource source)
{
  return gFirstTemplateSource.Exchange(std::move(source));
}

FirstTemplateSource GetFirstTemplateSource()
{
  return gFirstTemplateSource.Get();
}

WorkbookImportZeruriz InstallWorkbookImportZerurizSource(WorkbookImportZeruriz zeruriz)
{
  return gWorkbookImportZeruriz.Exchange(std::move(zeruriz));
}

WorkbookImportZeruriz GetWorkbookImportZerurizSource()
{
  return gWorkbookImportZeruriz.Get();
}

bool CheckCasebookXml(std::string& xml, std::string& zerurizFile, int& value, std::string& message)
{
  // The function is held in a local, so the test and the call below use the same one even if the
  // slot is exchanged in between.
  const CasebookXmlCheck check = gCasebookXmlCheck.Get();
  return check && check(xml, zerurizFile, value, message);
}

std::optional<int> OpenDocumentCountNow()
{
  const OpenDocumentCounter counter = gOpenDocumentCounter.Get();
  // A count of 0 is still a value. Only a missing counter gives nullopt, and OpenNewDocument then
  // skips the limit.
  return counter ? std::optional(counter()) : std::nullopt;
}

ICasebookDocTemplate* FirstDocumentTemplate()
{
  const FirstTemplateSource source = gFirstTemplateSource.Get();
  // OpenNewDocument stops without a message when this is null.
  return source ? source() : nullptr;
}

bool ZerurizForWorkbookImport(std::string& zerurizFile, std::string& xslPath, std::string& error)
{
  const WorkbookImportZeruriz zeruriz = gWorkbookImportZeruriz.Get();
  // OpenNewDocument ignores this result and tests whether the two names were filled in, so a
  // source has to set both for an import to happen.
  return zeruriz && zeruriz(zerurizFile, xslPath, error);
}
