/*
 * Answers questions about open casebooks by asking the first document template for its list each
 * time, so no count is kept here that could go stale.
 */
#include "casebook/document/OpenDocuments.h"

#include "afx/TextUtil.h"
#include "core/documents/OpenNewDocument.h"

int CountOpenDocuments()
{
  ICasebookDocTemplate* casebooks = FirstDocumentTemplate();
  return casebooks ? static_cast<int>(casebooks->GetDocuments().size()) : 0;
}

bool IsDocumentOpen(const std::string& path)
{
  ICasebookDocTemplate* casebooks = FirstDocumentTemplate();
  if (!casebooks)
    return false;
  // Null entries are skipped, and the search ends at the first matching path.
  for (ITemplateDocument* document : casebooks->GetDocuments())
    if (document && TextUtil::EqualsNoCase(document->GetPathName(), path))
      return true;
  return false;
}

void InstallOpenDocumentCount()
{
  InstallOpenDocumentCounter(CountOpenDocuments);
}
