#include "casebook/CDocument.h"

#include <filesystem>

IMPLEMENT_DYNAMIC(CDocument, CObject)

void CDocument::SetPathName(const std::string& path, bool)
{
  m_pathName = path;
  SetTitle(std::filesystem::path(path).filename().string());
}

void CDocument::OnCloseDocument()
{
  const bool autoDelete = m_bAutoDelete;
  m_bAutoDelete = false;
  DeleteContents();
  m_bAutoDelete = autoDelete;
  if (autoDelete)
    delete this;
}
