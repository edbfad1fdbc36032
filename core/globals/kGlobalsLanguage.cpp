// kGlobals: the language library, the language strings and the cached settings.

#include "afx/TextUtil.h"
#include "core/globals/kGlobals.h"
#include "core/language/LanguageFiles.h"
#include "core/language/LanguageLibrary.h"

int kGlobals::LoadResourceLibrary()
{
  LanguageLibraryChoice choice;
  // The choice is stored even when loading fails: the 0 result makes LoadGlobals stop, but by then
  // the language code and folders have been replaced.
  const bool loaded = LoadLanguageLibrary(m_folders.program, m_settings.IsMessageDisplayOn(), choice);
  m_englishLanguageFolder = choice.englishFolder;
  m_settings.Update([&choice](RefreshedSettings& settings) {
    settings.languageCode = choice.code;
    settings.languageFolder = choice.languageFolder;
  });
  return loaded ? 1 : 0;
}

void kGlobals::UnloadResourceLibrary()
{
  UnloadLanguageLibrary();
}

void kGlobals::FindLanguages()
{
  // The leading :: picks the free function, which the member of the same name would otherwise
  // hide.
  std::vector<std::string> offered = ::FindLanguages(m_folders.program);
  m_settings.Update([&offered](RefreshedSettings& settings) { settings.languagesOffered = std::move(offered); });
}

void kGlobals::GetSystemFormText(std::string& text) const
{
  // Trailing blanks of the translated text are cut before one is added, so "Created using" and
  // "Created using " both give one space before the product name.
  text = TextUtil::TrimRight(GetLangString("SystemForm_Text", "CREATED_USING", "Created using"), " ") + " " +
         m_productName;
}

void kGlobals::RefreshIniSettings()
{
  m_settings.Refresh(m_folders.program);
}

std::string kGlobals::GetImageFileFilter(bool includeMetafiles) const
{
  return BuildImageFileFilter(m_settings.Snapshot()->imageExportFilters, includeMetafiles);
}
