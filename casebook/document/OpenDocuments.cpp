#include "casebook/document/OpenDocuments.h"

#include "afx/TextUtil.h"
#include "core/documents/OpenNewDocument.h"

namespace {

ICasebookDocTemplate* FirstTemplate()
{
  const auto firstTemplate = g_openDocumentServices.Get().firstTemplate;
  return firstTemplate ? firstTemplate() : nullptr;
}

}  // namespace

int CountOpenDocuments()
{
  ICasebookDocTemplate* casebooks = FirstTemplate();
  return casebooks ? static_cast<int>(casebooks->GetDocuments().size()) : 0;
}

bool IsDocumentOpen(const std::string& path)
{
  ICasebookDocTemplate* casebooks = FirstTemplate();
  if (!casebooks)
    return false;
  for (ITemplateDocument* document : casebooks->GetDocuments())
    if (document && TextUtil::EqualsNoCase(document->GetPathName(), path))
      return true;
  return false;
}

void InstallOpenDocumentCount()
{
  OpenDocumentServices services = g_openDocumentServices.Get();
  services.countOpenDocuments = CountOpenDocuments;
  g_openDocumentServices.Set(std::move(services));
}
