/*
 * Implements naming, closing and reading for a document whose content belongs to derived classes.
 * Reading and closing both go through the virtual DeleteContents, and reading hands the archive to
 * Serialize.
 */
#include "casebook/CDocument.h"

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "core/base/Log.h"

#include <filesystem>
#include <new>

IMPLEMENT_DYNAMIC(CDocument, CObject)

void CDocument::SetPathName(const std::string& path, bool)
{
  m_pathName = path;
  SetTitle(std::filesystem::path(path).filename().string());
}

void CDocument::OnCloseDocument()
{
  const bool autoDelete = m_bAutoDelete;
  // The flag is off while the virtual DeleteContents runs, so code reached from there sees a
  // document that does not delete itself.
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
  DeleteContents();
  // Only a complete read clears the flag, so a failed one leaves the document marked modified.
  SetModifiedFlag(true);
  std::string failure;
  try {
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
