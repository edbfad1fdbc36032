/*
 * Looks up a string number in the installed source or, without one, in the current resource
 * library.
 */
#include "core/language/LoadResString.h"

#include "core/seams/module/ServiceSlot.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <utility>

namespace {
ServiceSlot<StringSource> gStringSource;
}  // namespace

StringSource SetStringSource(StringSource source)
{
  return gStringSource.Exchange(std::move(source));
}

StringSource GetStringSource()
{
  return gStringSource.Get();
}

std::string LoadResString(UINT number)
{
  // An installed source answers alone: an empty text from it does not lead on to the library.
  if (const StringSource source = gStringSource.Get())
    return source(number);
  const auto library = CurrentResourceLibrary();
  if (!library)
    return {};
  const auto text = library->FindString(number);
  return text ? std::string(*text) : std::string();
}
