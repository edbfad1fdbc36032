/*
 * Implements the framework side of a document: reading it from a flat file, saving it, keeping its
 * view list and closing it. The save command and a Yes to the save question both run DoFileSave,
 * which picks the path for DoSave; DoSave settles the name and leaves the writing to
 * OnSaveDocument. The name prompt comes from a service slot shared by the whole program, so saving
 * under a new name needs that service installed first.
 */
#include "casebook/document/CDocument.h"

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/seams/desktop/IDocumentView.h"
#include "core/seams/module/ServiceSlot.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <unistd.h>
#include <utility>

namespace {
ServiceSlot<DocumentManagerServices> gDocumentManager;
}  // namespace

DocumentManagerServices SetDocumentManagerServices(DocumentManagerServices services)
{
  return gDocumentManager.Exchange(std::move(services));
}

DocumentManagerServices GetDocumentManagerServices()
{
  return gDocumentManager.Get();
}

IMPLEMENT_DYNAMIC(CDocument, CObject)

void CDocument::SetPathName(const std::string& path, bool)
{
  m_pathName = path;
  SetTitle(std::filesystem::path(path).filename().string());
}

void CDocument::OnCloseDocument()
{
  // The flag is off while DeleteContents runs, so an override that looks at it does not see a
  // self-deleting document. The saved copy decides afterwards, because no member may be touched
  // once the object is gone.
  const bool autoDelete = m_bAutoDelete;
  m_bAutoDelete = false;
  DeleteContents();
  m_bAutoDelete = autoDelete;
  if (autoDelete)
    delete this;
}

bool CDocument::ReadDocumentFile(const std::string& path)
{
  CFile file;
  CFileException exception(CFileException::none);
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &exception)) {
    QLOG(kLogError) << "Unable to open " << path << ": " << exception.what();
    return false;
  }
  // Runs only after the file has opened; a failed open returns above with the present content
  // untouched.
  DeleteContents();
  // Stays set until the archive has closed without an exception, so a half-read document never
  // counts as unmodified.
  SetModifiedFlag(true);
  std::string failure;
  try {
    // With bNoFlushOnDelete the destructor does not flush, so the success path calls Close itself
    // and unwinding after an exception does no further archive work.
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
    SetModifiedFlag(false);
    return true;
  } catch (const CArchiveException& error) {
    failure = error.what();
  } catch (const CFileException& error) {
    failure = error.what();
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  }
  QLOG(kLogError) << "Unable to read " << path << ": " << failure;
  DeleteContents();
  return false;
}

IEditorFrame* CDocument::GetFirstViewFrame()
{
  return m_views.empty() ? nullptr : m_views.front()->GetParentFrame();
}

void CDocument::AddView(IDocumentView* view)
{
  // Null and repeated views are ignored, so UpdateAllViews reaches a view once.
  if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
    m_views.push_back(view);
}

void CDocument::RemoveView(IDocumentView* view)
{
  std::erase(m_views, view);
}

void CDocument::UpdateAllViews(LPARAM hint)
{
  // OnUpdate must not add or remove views of this document, as that would invalidate the running
  // loop.
  for (IDocumentView* view : m_views)
    view->OnUpdate(hint);
}

bool CDocument::OnSaveDocument(const std::string& path)
{
  if (!SaveDocumentToFlatFile(*this, path))
    return false;
  SetModifiedFlag(false);
  return true;
}

bool CDocument::DoSave(const std::string& path, bool replace)
{
  std::string fileName = path;
  if (fileName.empty()) {
    fileName = GetPathName();
    // Only a real save proposes the title; a copy of a document without a path starts from an
    // empty proposal.
    if (replace && fileName.empty())
      fileName = GetTitle();
    const auto prompt = gDocumentManager.Get().promptFileName;
    // Without an installed prompt the save ends like a cancelled one.
    if (!prompt || !prompt(fileName, replace))
      return false;
  }
  // A failed save keeps whatever the chosen file held: the save routes leave it whole.
  if (!OnSaveDocument(fileName))
    return false;
  if (replace)
    SetPathName(fileName);
  return true;
}

bool CDocument::SaveModified()
{
  if (!IsModified())
    return true;
  const std::string name = m_title.empty() ? std::string("Untitled") : m_title;
  CAppCommon* app = GetAppCommon();
  const int answer = app ? app->AskMessage("Save changes to " + name + "?", MB_YESNOCANCEL | MB_ICONEXCLAMATION) : IDNO;
  if (answer == IDCANCEL)
    return false;
  // A Yes counts only if the save succeeds, so cancelling the name prompt also keeps the document
  // open.
  return answer != IDYES || DoFileSave();
}

bool CDocument::DoFileSave()
{
  const std::string path = GetPathName();
  // The access check fails for a missing file as well as a write-protected one; both lead to the
  // prompt, which still proposes the old path.
  if (path.empty() || ::access(path.c_str(), W_OK) != 0)
    return DoSave({});
  return DoSave(path);
}

void CDocument::OnFileSave()
{
  DoFileSave();
}

void CDocument::OnFileSaveAs()
{
  DoSave({});
}
