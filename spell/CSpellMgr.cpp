#include "spell/CSpellMgr.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "spell/SkippedWords.h"
#include "spell/SpellOptionsSheetSlot.h"
#include "spell/WordTokeniser.h"

#include <array>
#include <memory>
#include <string_view>

namespace {

// The user-interface languages spell checking runs for, in lower case.
constexpr std::array<std::string_view, 4> kSpellLanguageCodes = {"en", "es", "fr", "it"};

// "Spell Checking Options"
constexpr UINT kStrSpellOptionsCaption = 7329;

bool IsSpellLanguage(const std::string& languageCode)
{
  const std::string code = TextUtil::ToLower(languageCode);
  for (std::string_view supported : kSpellLanguageCodes)
    if (code == supported)
      return true;
  return false;
}

// The folder as given, else the fallback's answer.
template <class Fallback>
CString FolderOr(const std::string& given, Fallback fallback)
{
  return given.empty() ? CString(fallback()) : CString(given);
}

}  // namespace

CSpellMgr::CSpellMgr() = default;

// The members save their own changes as they go, in reverse order of declaration: replacement,
// custom, user. The options are never saved here.
CSpellMgr::~CSpellMgr() = default;

void CSpellMgr::InitEngine(const std::string& programFolder, const std::string& dataFolder,
                           const std::string& userFolder, const std::string& languageCode)
{
  if (!IsSpellLanguage(languageCode)) {
    QLOG(kLogWarning) << "SpellCheck not enabled for language: " << languageCode;
    return;
  }
  QLOG(kLogInfo) << "SpellCheck enabled for language: " << languageCode;
  if (m_hunspell.IsLoaded())
    return;
  // The folders are fixed by the first start-up and never change afterwards.
  if (m_programFolder.empty())
    m_programFolder = FolderOr(programFolder, FileUtil::GetModuleFolder);
  if (m_dataFolder.empty())
    m_dataFolder = FolderOr(dataFolder, FileUtil::GetCommonAppDataFolder);
  if (!m_dataFolder.empty())
    FileUtil::EnsureDir(m_dataFolder);
  if (m_userFolder.empty())
    m_userFolder = FolderOr(userFolder, FileUtil::GetUserAppDataFolder);
  if (!m_userFolder.empty())
    FileUtil::EnsureDir(m_userFolder);
  // The options file names the dictionary language; the language code only decided that checking runs.
  m_options.Init(m_programFolder, m_userFolder);
  LoadDictionaries();
}

void CSpellMgr::LoadDictionaries()
{
  m_hunspell.Initialize(m_options.GetHunspellPath());
  m_user.SetPath(m_options.GetUserPath());
  m_custom.SetPaths(m_options.GetCustomPath(), m_programFolder);
  m_replace.SetPaths(m_options.GetReplacePath(), m_programFolder);
  m_ignored.Clear();
  m_known.Clear();
}

void CSpellMgr::ReloadLanguage()
{
  if (m_hunspell.IsLoaded())
    m_options.SaveOptions({});
  // Loading adds to what a list holds: the old language's words go to the old language's files now
  // and leave the lists, or the next save would write them into the new language's files.
  if (m_replace.IsChanged())
    m_replace.SaveDictionary();
  if (m_custom.IsChanged())
    m_custom.SaveDictionary();
  if (m_user.IsChanged())
    m_user.SaveDictionary();
  m_replace.Reset();
  m_custom.Reset();
  m_user.Reset();
  m_options.LoadOptions({});
  m_options.SaveOptions({});
  LoadDictionaries();
}

bool CSpellMgr::IsReady() const
{
  return m_hunspell.IsLoaded() || m_custom.IsLoaded();
}

bool CSpellMgr::CheckWord(const CString& word, std::list<CString>& suggestions, bool wantSuggestions, bool& replaced)
{
  if (word.empty() || !IsReady())
    return true;
  const CString trimmed = TrimSpellWord(word);
  // The skip rules look at the word as the text gives it.
  if (IsSkippedWord(word))
    return true;
  // The cheap session and word lists first; an empty list counts as not loaded and is passed by.
  if (m_known.IsLoaded() && m_known.Check(trimmed))
    return true;
  if (m_ignored.IsLoaded() && m_ignored.Check(trimmed))
    return true;
  if ((m_user.IsLoaded() && m_user.Check(trimmed)) || (m_custom.IsLoaded() && m_custom.Check(trimmed))) {
    m_known.Add(trimmed);
    return true;
  }
  // A listed misspelling is reported with its correction even where hunspell would accept it.
  if (m_replace.IsLoaded() && m_options.GetAutoReplace() != 0) {
    const CString correction = m_replace.Lookup(trimmed);
    if (!correction.empty()) {
      suggestions.push_back(correction);
      replaced = true;
      return false;
    }
  }
  if (m_hunspell.IsLoaded() && m_hunspell.Check(trimmed)) {
    m_known.Add(trimmed);
    return true;
  }
  if (wantSuggestions && m_hunspell.IsLoaded())
    m_hunspell.Suggest(trimmed, &suggestions);
  return false;
}

bool CSpellMgr::IsWordCorrect(const CString& text)
{
  std::list<CString> suggestions;
  bool replaced = false;
  return CheckWord(::StripToWord(text), suggestions, false, replaced);
}

bool CSpellMgr::IsSkippedWord(const CString& word) const
{
  return ::IsSkippedWord(word, m_options);
}

void CSpellMgr::AddUserWord(CString word)
{
  m_user.AddWord(TrimSpellWord(word));
}

void CSpellMgr::RemoveUserWord(CString word)
{
  m_user.RemoveWord(TrimSpellWord(word));
}

void CSpellMgr::IgnoreAll(CString word)
{
  m_ignored.Add(TrimSpellWord(word));
}

void CSpellMgr::UnignoreWord(CString word)
{
  m_ignored.Remove(TrimSpellWord(word));
}

void CSpellMgr::ResetReplacements()
{
  m_replace.Clear();
  m_replace.LoadDictionary();
}

void CSpellMgr::ShowOptions()
{
  const std::unique_ptr<ISpellOptionsSheet> sheet =
      MakeSpellOptionsSheet(*this, LoadSpellText(kStrSpellOptionsCaption));
  if (!sheet)
    return;
  sheet->LoadSettings();
  if (!sheet->RunModal())
    return;
  sheet->SaveSettings();
  // The options file's result is not reported: the sheet shows nothing of its own.
  m_options.SaveOptions({});
}

bool CSpellMgr::IsWordSeparator(char32_t c) const
{
  return ::IsWordSeparator(c);
}

CString CSpellMgr::StripToWord(const CString& text) const
{
  return ::StripToWord(text);
}
