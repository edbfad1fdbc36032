/*
 * Forwards start-up queries to the application globals, which it fetches through the lookup on
 * each call instead of keeping a pointer. Without globals, the load queries answer false and the
 * text queries an empty string. The user language and the library unload do not go through the
 * lookup.
 */
#include "core/globals/GlobalsStartup.h"

#include "core/globals/kGlobals.h"
#include "core/language/LanguageFiles.h"
#include "core/language/LanguageLibrary.h"
#include "core/settings/ProfileAccess.h"

#include <utility>

// The lookup must hold a callable, since calling an empty std::function throws.
GlobalsStartup::GlobalsStartup(std::function<kGlobals*()> lookup) : m_lookup(std::move(lookup)) {}

bool GlobalsStartup::IsLoaded() const
{
  const kGlobals* globals = m_lookup();
  return globals && globals->IsLoaded();
}

bool GlobalsStartup::LoadGlobals(const kVersionInfo* version)
{
  kGlobals* globals = m_lookup();
  // LoadGlobals reports success as a non-zero number, which becomes true here.
  return globals && globals->LoadGlobals(version) != 0;
}

std::string GlobalsStartup::GetProductName() const
{
  return Text([](const kGlobals& g) { return g.GetProductName(); });
}

std::string GlobalsStartup::GetHelpFilePath() const
{
  return Text([](const kGlobals& g) { return g.GetHelpFilePath(); });
}

std::string GlobalsStartup::GetProgramFolder() const
{
  return Text([](const kGlobals& g) { return g.GetPgmFldr(); });
}

std::string GlobalsStartup::GetDataFolder() const
{
  return Text([](const kGlobals& g) { return g.GetDataFldr(); });
}

std::string GlobalsStartup::GetUserFolder() const
{
  return Text([](const kGlobals& g) { return g.GetUserFldr(); });
}

std::string GlobalsStartup::GetLanguageCode() const
{
  return Text([](const kGlobals& g) { return g.GetLanguageCode(); });
}

std::string GlobalsStartup::ReadUserLanguage() const
{
  // Read straight from the profile, so it also works before the globals exist.
  return IniReadString("User", "Language", kEnglishLanguageCode);
}

bool GlobalsStartup::UnloadResourceLibrary()
{
  return UnloadLanguageLibrary();
}
