// The command that writes a casebook as implicit casebook XML to a file the user chooses.

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/settings/CachedSettingQueries.h"

void CCasebookDoc::OnFileCasebookImplicitXmlSave()
{
  StoreLatentData();
  FilePromptRequest request;
  request.save = true;
  request.defaultExtension = "xml";
  // The title up to its last '.' (all of it without one), then ".xml".
  const std::string title = GetTitle();
  request.fileName = title.substr(0, title.rfind('.')) + ".xml";
  request.filters.emplace_back("XML Documents", "*xml");
  std::string path;
  if (!RunFilePrompt(request, path))
    return;
  NotifyViewsBeforeSave();
  // Only a written file is announced; the writer has logged why another was not.
  if (CasebookStoreToImplicitXml(path, {}, {}) && IsMessageDisplayOn())
    AfxMessageBox("XML file\n\n" + path + "\n\ncreated successfully.", MB_OK | MB_ICONINFORMATION);
}
