#include "spell/CSpellFileDictionary.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "spell/FileExceptionText.h"
#include "spell/SpellFiles.h"

#include <exception>

IMPLEMENT_DYNAMIC(CSpellFileDictionary, CSpellDictionary)

namespace {

// A read that fails part-way keeps the words read before the damage: worth a warning. A write that
// fails part-way (a full disk) has lost the user's words on disk: an error.
void ReportFileFailure(bool loading, const CString& path, const char* cause)
{
  if (loading)
    QLOG(kLogWarning) << "Spell dictionary file damaged, the words before the damage are kept: " << path << " ("
                      << cause << ")";
  else
    QLOG(kLogError) << "Unable to write spell dictionary file: " << path << " (" << cause << ")";
}

}  // namespace

CSpellFileDictionary::CSpellFileDictionary(const char* openFailureFormat) : m_openFailureFormat(openFailureFormat) {}

CSpellFileDictionary::~CSpellFileDictionary()
{
  // The spell manager is destroyed while the module unloads: whatever goes wrong here is logged by
  // HandleFile or swallowed, never thrown out of a destructor.
  if (!m_changed)
    return;
  try {
    StoreToFile();
  } catch (const std::exception& error) {
    QLOG(kLogError) << "Unable to save spell dictionary " << m_path << ": " << error.what();
  } catch (...) {
    QLOG(kLogError) << "Unable to save spell dictionary " << m_path;
  }
}

bool CSpellFileDictionary::Check(const CString& word) const
{
  return !IsLoaded() || m_words.contains(word);
}

void CSpellFileDictionary::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(m_words.size());
    for (const CString& word : m_words)
      ar.WriteCString(word);
    return;
  }
  std::int32_t count = 0;
  try {
    ar >> count;
  } catch (const CArchiveException&) {
    // Too short to hold the count (an empty file): no words, nothing to report.
    return;
  }
  for (std::int32_t i = 0; i < count; ++i)
    InsertWord(TrimSpellWord(ar.ReadCString()));
}

void CSpellFileDictionary::GetWordsAsText(CString& text) const
{
  if (!IsLoaded())
    return;
  for (const CString& word : m_words)
    text += word + "\r\n";
}

void CSpellFileDictionary::GetWords(std::vector<CString>& words) const
{
  if (IsLoaded())
    words.insert(words.end(), m_words.begin(), m_words.end());
}

void CSpellFileDictionary::ReplaceWords(const std::vector<CString>& words)
{
  Clear();
  for (const CString& word : words)
    InsertWord(TrimSpellWord(word));
}

void CSpellFileDictionary::SetWordsFromText(std::string_view text)
{
  Clear();
  for (std::string_view line : SplitSpellLines(text))
    InsertWord(TrimSpellWord(line));
  SaveDictionary();
}

void CSpellFileDictionary::AddWord(CString word)
{
  InsertWord(TrimSpellWord(word));
  m_changed = true;
}

void CSpellFileDictionary::RemoveWord(CString word)
{
  m_words.erase(TrimSpellWord(word));
  m_changed = true;
}

void CSpellFileDictionary::Clear()
{
  if (IsLoaded())
    m_words.clear();
  m_changed = true;
}

void CSpellFileDictionary::Reset()
{
  m_words.clear();
  m_changed = false;
}

void CSpellFileDictionary::LoadDictionary()
{
  CFile file;
  CFileException openError(CFileException::none);
  const bool opened = OpenSpellFileForReading(file, m_path, openError);
  HandleFile(opened, file, openError, CArchive::load);
}

void CSpellFileDictionary::SaveDictionary()
{
  // A list that could not be written stays changed: the next save tries again.
  if (StoreToFile())
    m_changed = false;
}

bool CSpellFileDictionary::StoreToFile()
{
  CFile file;
  CFileException openError(CFileException::none);
  const bool opened = CreateSpellFile(file, m_path, openError);
  return HandleFile(opened, file, openError, CArchive::store);
}

void CSpellFileDictionary::InsertWord(const CString& word)
{
  if (!word.empty())
    m_words.insert(word);
}

bool CSpellFileDictionary::HandleFile(bool opened, CFile& file, const CFileException& openError, unsigned mode)
{
  if (!opened) {
    if (openError.m_cause == CFileException::fileNotFound)
      return false;
    if (CAppCommon* app = GetAppCommon())
      app->ShowMessage(
          TextUtil::Format(m_openFailureFormat, m_path.c_str(), FileExceptionText(openError.m_cause).c_str()),
          MB_OK | MB_ICONERROR);
    return false;
  }
  const bool loading = mode == CArchive::load;
  try {
    CArchive ar(&file, mode, kSpellArchiveBufferSize);
    Serialize(ar);
    ar.Close();
    file.Close();
    return true;
  } catch (const CArchiveException& error) {
    file.Abort();
    ReportFileFailure(loading, m_path, error.what());
  } catch (const CFileException& error) {
    file.Abort();
    ReportFileFailure(loading, m_path, error.what());
  }
  return false;
}
