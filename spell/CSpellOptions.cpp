/*
 * Loads and saves the spelling settings and derives the dictionary paths from the language name.
 * Init sets the folders and the options path, then calls LoadOptions, which ends in BuildPaths
 * even when the file is absent or broken. BuildPaths in turn saves the options file, so Init must
 * come before any of the others is called with an empty path.
 */
#include "spell/CSpellOptions.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "core/base/Log.h"
#include "core/tables/ModuleConstants.h"
#include "spell/SpellFiles.h"

namespace {

// The name of a dictionary file of the language.
std::string DictionaryFileName(const CString& language, std::string_view ending)
{
  return language + std::string(ending) + std::string(kDictionaryExtension);
}

// The language name is a prefix of file names in two folders: a name with a separator (or a NUL, which
// would cut the path short) could lead the dictionaries' files out of those folders.
bool IsPlainLanguageName(const CString& language)
{
  // The explicit length 3 keeps the NUL among the searched characters; a view made from the
  // literal alone would end before it.
  return !language.empty() && language.find_first_of(std::string_view("/\\\0", 3)) == CString::npos;
}

}  // namespace

CSpellOptions::CSpellOptions() = default;

CSpellOptions::~CSpellOptions() = default;

int CSpellOptions::SaveOptions(const CString& path)
{
  const CString file = path.empty() ? m_optionsPath : path;
  CFile out;
  CFileException openError(CFileException::none);
  if (!CreateSpellFile(out, file, openError))
    return kSpellOptionsNotOpened;
  try {
    CArchive ar(&out, CArchive::store, kSpellArchiveBufferSize);
    // LoadOptions reads the values back in this same order, with no tags between them, so both
    // sides must change together.
    ar << m_autoReplace << m_ignoreUppercase << m_ignoreNumbers << m_ignoreAddresses << m_ignoredWordsPersist
       << m_checkAfterWordOnly;
    ar.WriteCString(m_language);
    // Closing the archive first flushes its buffer into the still open file. Both closes sit
    // inside the try so that a failed last write is returned as kSpellOptionsFileError.
    ar.Close();
    out.Close();
    return kSpellOptionsDone;
  } catch (const CFileException&) {
    return kSpellOptionsFileError;
  } catch (const CArchiveException&) {
    return kSpellOptionsFileError;
  } catch (...) {
    QLOG(kLogException) << "Exception thrown during CSpellOptions::SaveOptions" << file;
    throw;
  }
}

int CSpellOptions::LoadOptions(const CString& path)
{
  const CString file = path.empty() ? m_optionsPath : path;
  int result = kSpellOptionsDone;
  try {
    CFile in;
    CFileException openError(CFileException::none);
    if (!OpenSpellFileForReading(in, file, openError)) {
      result = kSpellOptionsNotOpened;
    } else {
      CArchive ar(&in, CArchive::load, kSpellArchiveBufferSize);
      // Each switch is stored as soon as it is read: a short file keeps the ones it holds.
      ar >> m_autoReplace >> m_ignoreUppercase >> m_ignoreNumbers >> m_ignoreAddresses >> m_ignoredWordsPersist >>
          m_checkAfterWordOnly;
      m_language = ar.ReadCString();
      // Both are closed before BuildPaths, whose save opens the options file again for exclusive
      // writing.
      ar.Close();
      in.Close();
    }
  } catch (const CFileException&) {
    result = kSpellOptionsFileError;
  } catch (const CArchiveException&) {
    result = kSpellOptionsFileError;
  } catch (...) {
    QLOG(kLogException) << "Exception thrown during CSpellOptions::LoadOptions" << file;
    throw;
  }
  BuildPaths();
  return result;
}

void CSpellOptions::BuildPaths()
{
  if (!IsPlainLanguageName(m_language))
    m_language = CString(kDefaultSpellLanguageName);
  const std::string dictionaryFolder = JoinSpellPath(m_programFolder, std::string(kDictionaryFolderName));
  // The language "German" gives "GermanHunspell" plus the extension, in the program's dictionary
  // folder; the other three files lie directly in the user folder.
  m_hunspellPath = JoinSpellPath(dictionaryFolder, DictionaryFileName(m_language, kHunspellDictionaryEnding));
  m_userPath = JoinSpellPath(m_userFolder, DictionaryFileName(m_language, kUserDictionaryEnding));
  m_customPath = JoinSpellPath(m_userFolder, DictionaryFileName(m_language, kCustomDictionaryEnding));
  m_replacePath = JoinSpellPath(m_userFolder, DictionaryFileName(m_language, kReplaceDictionaryEnding));
  // The empty path selects m_optionsPath, so settings loaded from another file end up in the
  // options file too.
  SaveOptions({});
}

void CSpellOptions::Init(const CString& programFolder, const CString& userFolder)
{
  m_programFolder = programFolder;
  m_userFolder = userFolder;
  m_optionsPath = JoinSpellPath(userFolder, std::string(kSpellOptionsFileName));
  // Set before loading, so that a first start without a file still has a name to build the paths
  // from.
  m_language = CString(kDefaultSpellLanguageName);
  LoadOptions(m_optionsPath);
}
