#include "attributes/ui/options/TemplateRescan.h"

#include "core/app/CEditorInstance.h"
#include "core/seams/libraries/ITemplateDictionary.h"

void RescanTemplates(CEditorInstance& editor, ITemplateDictionary* dictionary)
{
  editor.RefreshTemplateFolders();
  if (dictionary == nullptr)
    return;
  // A stop left by an earlier release or rescan would make the reload do nothing.
  dictionary->ResetStopFlag();
  dictionary->SetFolders(editor.GetTemplateFolders());
  // The reload reports no progress here: the sheet has closed and nothing waits on it.
  dictionary->Reload([](int) {});
}
