#include "core/language/LoadResString.h"

#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

std::string LoadResString(UINT number)
{
  if (const StringSource source = g_stringSource.Get())
    return source(number);
  const auto library = CurrentResourceLibrary();
  if (!library)
    return {};
  const auto text = library->FindString(number);
  return text ? std::string(*text) : std::string();
}
