#include "spell/CSpellDictionaryReplace.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/Codepage.h"
#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/tables/SerialClassTable.h"
#include "spell/FileExceptionText.h"
#include "spell/SpellFiles.h"
#include "spell/WordTokeniser.h"

#include <cstdint>
#include <exception>
#include <fstream>
#include <string>

IMPLEMENT_SERIAL(CSpellDictionaryReplace, CSpellDictionary, SerialSchemaOf("CSpellDictionaryReplace"))

CSpellDictionaryReplace::CSpellDictionaryReplace() = default;

CSpellDictionaryReplace::~CSpellDictionaryReplace()
{
  // Destroyed with the spell manager while the module unloads: nothing may leave a destructor.
  if (!m_changed)
    return;
  try {
    SaveDictionary();
  } catch (const std::exception& error) {
    QLOG(kLogError) << "Unable to save replace dictionary " << m_path << ": " << error.what();
  } catch (...) {
    QLOG(kLogError) << "Unable to save replace dictionary " << m_path;
  }
}

bool CSpellDictionaryReplace::Check(const CString& word) const
{
  return !IsLoaded() || m_pairs.contains(ToUpperWord(word));
}

CString CSpellDictionaryReplace::Lookup(const CString& word) const
{
  if (!IsLoaded())
    return {};
  const auto found = m_pairs.find(ToUpperWord(word));
  if (found == m_pairs.end())
    return {};
  CString correct = found->second.GetCorrect();
  // Only a word that begins with a capital A to Z passes its capital on, and only to the first
  // character: "TEH" is a shouted "The", not "THE".
  if (!word.empty() && !correct.empty() && IsUpperAscii(word.front()))
    correct.front() = ToUpperAscii(correct.front());
  return correct;
}

void CSpellDictionaryReplace::Add(const CSpellWordPair& pair)
{
  m_pairs.try_emplace(ToUpperWord(pair.GetIncorrect()), pair);
  m_changed = true;
}

void CSpellDictionaryReplace::Remove(CString incorrect)
{
  if (m_pairs.erase(ToUpperWord(TrimSpellWord(incorrect))) != 0)
    m_changed = true;
}

void CSpellDictionaryReplace::Clear()
{
  m_pairs.clear();
  m_changed = true;
}

void CSpellDictionaryReplace::Reset()
{
  m_pairs.clear();
  m_changed = false;
}

void CSpellDictionaryReplace::GetAsText(CString& text) const
{
  for (const auto& [key, pair] : m_pairs)
    text += pair.ToString() + "\r\n";
}

void CSpellDictionaryReplace::GetPairs(std::list<CString>& pairs) const
{
  for (const auto& [key, pair] : m_pairs)
    pairs.push_back(pair.ToString());
}

void CSpellDictionaryReplace::SetFromList(const std::list<CString>& pairs)
{
  Clear();
  for (const CString& text : pairs)
    Add(CSpellWordPair(text));
}

void CSpellDictionaryReplace::SetFromText(std::string_view text)
{
  Clear();
  // A pair's text form is trimmed, which takes the CR of a CR LF line end away.
  for (std::string_view line : SplitSpellLines(text))
    Add(CSpellWordPair(CString(line)));
  SaveDictionary();
}

void CSpellDictionaryReplace::SetPaths(const CString& path, const CString& defaultFolder)
{
  m_path = path;
  m_defaultFolder = defaultFolder;
  m_memoryOnly = false;
  LoadDictionary();
}

void CSpellDictionaryReplace::LoadDictionary()
{
  if (m_memoryOnly)
    return;
  if (!CopyDefaultDictionary(m_path, m_defaultFolder))
    SaveDictionary();
  CFile file;
  CFileException openError(CFileException::none);
  const bool opened = OpenSpellFileForReading(file, m_path, openError);
  HandleFile(opened, file, openError, CArchive::load);
}

void CSpellDictionaryReplace::SaveDictionary()
{
  if (!m_memoryOnly) {
    CFile file;
    CFileException openError(CFileException::none);
    const bool opened = CreateSpellFile(file, m_path, openError);
    HandleFile(opened, file, openError, CArchive::store);
  }
  m_changed = false;
}

void CSpellDictionaryReplace::ConvertFromText()
{
  // The older form: one pair per line in Windows-1252, CR LF or LF line ends, empty lines skipped.
  std::ifstream text(m_path, std::ios::binary);
  for (std::string line; text && std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty())
      Add(CSpellWordPair(CString(Cp1252ToUtf8(line))));
  }
  text.close();
  SaveDictionary();
}

void CSpellDictionaryReplace::HandleFile(bool opened, CFile& file, const CFileException& openError, unsigned mode)
{
  if (!opened) {
    if (openError.m_cause != CFileException::fileNotFound)
      QLOG(kLogError) << TextUtil::Format("Could not open Replace dictionary file %s.\nReason: %s", m_path.c_str(),
                                          FileExceptionText(openError.m_cause).c_str());
    return;
  }
  if (mode == CArchive::load)
    ReadFile(file);
  else
    WriteFile(file);
}

void CSpellDictionaryReplace::ReadFile(CFile& file)
{
  // A file that is no archive may still have given pairs before it failed: they are garbage, so the
  // conversion starts again from the pairs held before the read.
  const PairMap before = m_pairs;
  try {
    CArchive ar(&file, CArchive::load, kSpellArchiveBufferSize);
    Serialize(ar);
    ar.Close();
    file.Close();
    return;
  } catch (const CArchiveException&) {
  } catch (const CFileException&) {
  }
  file.Abort();
  m_pairs = before;
  QLOG(kLogException) << "Exception thrown while reading dictionary - attempting conversion";
  ConvertFromText();
}

void CSpellDictionaryReplace::WriteFile(CFile& file)
{
  // A failed write (a full disk) is only logged: converting and saving again would fail the same way.
  try {
    CArchive ar(&file, CArchive::store, kSpellArchiveBufferSize);
    Serialize(ar);
    ar.Close();
    // What the file promises is on the disk once it closes, as a write-through open gave.
    file.Flush();
    file.Close();
  } catch (const CArchiveException& error) {
    file.Abort();
    QLOG(kLogError) << "Unable to write replace dictionary file: " << m_path << " (" << error.what() << ")";
  } catch (const CFileException& error) {
    file.Abort();
    QLOG(kLogError) << "Unable to write replace dictionary file: " << m_path << " (" << error.what() << ")";
  }
}

void CSpellDictionaryReplace::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(m_pairs.size());
    for (auto& [key, pair] : m_pairs)
      pair.Serialize(ar);
    return;
  }
  std::int32_t count = 0;
  ar >> count;
  // No store writes a negative count: such a file is damaged, or text whose fourth byte is above 0x7F,
  // and is converted like any other file that is no archive.
  if (count < 0)
    throw CArchiveException(CArchiveException::genericException);
  for (std::int32_t i = 0; i < count; ++i) {
    CSpellWordPair pair;
    pair.Serialize(ar);
    m_pairs.try_emplace(ToUpperWord(pair.GetIncorrect()), pair);
  }
}
