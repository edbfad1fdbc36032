// Opening a casebook in an editor frame, reusing an idle untitled one when there is one.

#include "core/documents/OpenNewDocument.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/base/ProductIdentity.h"
#include "core/commands/WindowMessages.h"
#include "core/documents/OpenMaxCheck.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/seams/module/IStartupGlobals.h"

#include <filesystem>

namespace {

constexpr UINT kStrFailedToCreateDocument = 61700;

}  // namespace

ITemplateDocument* ICasebookDocTemplate::FindUnusedDocument()
{
  // An empty path name alone is not enough: a modified document would lose its changes, and one
  // with a visible view is in use.
  for (ITemplateDocument* document : GetDocuments())
    if (document && !document->IsModified() && document->GetPathName().empty() && !document->HasVisibleView())
      return document;
  return nullptr;
}

std::string DocStringPart(const std::string& docString, int index)
{
  std::size_t start = 0;
  // Each turn moves the start just past the next line break. For "\nCasebook\nFiles" and index 1,
  // the break at 0 gives start 1 and the part "Casebook".
  for (int part = 0; part < index; ++part) {
    start = docString.find('\n', start);
    if (start == std::string::npos)
      return {};
    ++start;
  }
  // For the last part no break is found; the length is then a huge number, which substr cuts to
  // the rest of the string.
  return docString.substr(start, docString.find('\n', start) - start);
}

void CAppCommon::OpenNewDocument(const std::string& workbookFile, const std::string& casebookXmlFile)
{
  std::string zerurizForXml;
  int xmlValue = 0;
  // What the conversion reads: the file, or the text the check made of it.
  std::string xmlToConvert = casebookXmlFile;
  if (!casebookXmlFile.empty()) {
    std::string message;
    const bool ready = CheckCasebookXml(xmlToConvert, zerurizForXml, xmlValue, message);
    // A check that passes can still carry a message; it is shown as a warning and the opening goes
    // on.
    if (!ready || !message.empty())
      ShowMessage(message, MB_OK);
    if (!ready)
      return;
  }

  // Without an installed counter there is no number to compare, so the limit does not apply.
  if (const std::optional<int> open = OpenDocumentCountNow()) {
    const std::string product = m_hooks.globals ? m_hooks.globals->GetProductName() : std::string(kProductName);
    // The count is of the documents open now; the new one is not made yet.
    if (const auto refusal = OpenMaxRefusal(*open + 1, product)) {
      ShowMessage(*refusal, MB_OK);
      return;
    }
  }

  ICasebookDocTemplate* docTemplate = FirstDocumentTemplate();
  if (!docTemplate)
    return;

  std::string zerurizFile, zerurizName, zerurizError;
  ZerurizForWorkbookImport(zerurizFile, zerurizName, zerurizError);
  const std::string title = workbookFile.empty() ? std::string() : std::filesystem::path(workbookFile).stem().string();
  // The names start empty and are filled by the call above, so a missing zeruriz turns the import
  // off while the casebook itself still opens.
  const bool importWorkbook = !workbookFile.empty() && !zerurizFile.empty() && !zerurizName.empty();
  std::string message;

  if (ITemplateDocument* reused = docTemplate->FindUnusedDocument()) {
    // An idle document without a frame cannot be reused; control then falls through to the
    // creation below.
    if (IEditorFrame* frame = reused->GetFirstViewFrame()) {
      frame->SendMessageToDescendants(Messages::kViewReset, 0, 0);
      frame->SendMessageToDescendants(Messages::kViewLeaving, 0, 0);
      if (!casebookXmlFile.empty()) {
        reused->Exec_ConvertXMLFileToCasebook(xmlToConvert, zerurizForXml, xmlValue, message);
      } else {
        reused->OnNewDocument();
        if (importWorkbook)
          reused->Exec_ImportWorkbook(workbookFile, zerurizFile, zerurizName, title, message);
      }
      SetMainWindow(frame);
      docTemplate->InitialUpdateFrame(*frame, *reused, true);
      frame->SendMessage(Messages::kIdleUpdate, 0, 0);
      return;
    }
  }

  ITemplateDocument* document = docTemplate->CreateNewDocument();
  // A frame is asked for only once there is a document, since it takes one by reference.
  IEditorFrame* frame = document ? docTemplate->CreateNewFrame(*document, GetMainWindow()) : nullptr;
  if (document && frame) {
    docTemplate->SetDefaultTitle(*document);
    // A false result falls through to the clean-up below, before the main window or the untitled
    // number has changed.
    if (document->OnNewDocument()) {
      if (importWorkbook)
        document->Exec_ImportWorkbook(workbookFile, zerurizFile, zerurizName, title, message);
      if (!casebookXmlFile.empty())
        document->Exec_ConvertXMLFileToCasebook(xmlToConvert, zerurizForXml, xmlValue, message);
      SetMainWindow(frame);
      docTemplate->InitialUpdateFrame(*frame, *document, true);
      // Only a created document uses up an untitled number; the reuse path above returns without
      // raising it.
      docTemplate->IncrementUntitledCount();
      return;
    }
  }
  // The frame goes first, while the document it was made for still exists. Either may be null,
  // depending on which step failed.
  if (frame)
    docTemplate->DestroyFrame(*frame);
  if (document)
    docTemplate->DestroyDocument(*document);
  ShowMessageId(kStrFailedToCreateDocument, MB_OK);
}
