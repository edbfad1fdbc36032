/*
 * Each query calls the lookup again and keeps no pointer between calls, so an answer follows
 * whatever globals exist at that moment. The text queries share one helper that turns absent
 * globals into an empty string, while the loaded flag does its own lookup.
 */
#include "core/globals/LoaderGlobals.h"

#include "core/globals/kGlobals.h"

#include <utility>

LoaderGlobals::LoaderGlobals(std::function<const kGlobals*()> lookup) : m_lookup(std::move(lookup)) {}

std::string LoaderGlobals::Text(const std::function<std::string(const kGlobals&)>& read) const
{
  // Calling an empty std::function throws, so a missing lookup is treated like one that answers
  // null.
  const kGlobals* globals = m_lookup ? m_lookup() : nullptr;
  return globals ? read(*globals) : std::string();
}

bool LoaderGlobals::IsLoaded() const
{
  const kGlobals* globals = m_lookup ? m_lookup() : nullptr;
  return globals && globals->IsLoaded();
}

std::string LoaderGlobals::GetProductAcronym() const
{
  return Text([](const kGlobals& g) { return g.GetProductAcronym(); });
}

std::string LoaderGlobals::GetLanguageCode() const
{
  return Text([](const kGlobals& g) { return g.GetLanguageCode(); });
}

std::string LoaderGlobals::GetProgramFolder() const
{
  return Text([](const kGlobals& g) { return g.GetPgmFldr(); });
}

std::string LoaderGlobals::GetDataFolder() const
{
  return Text([](const kGlobals& g) { return g.GetDataFldr(); });
}

std::string LoaderGlobals::GetUserFolder() const
{
  return Text([](const kGlobals& g) { return g.GetUserFldr(); });
}

std::string LoaderGlobals::GetSymbolsFolder() const
{
  return Text([](const kGlobals& g) { return g.GetFolders().symbols; });
}
