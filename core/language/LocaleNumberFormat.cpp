/*
 * Overwrites the default separators with those of the user's numeric locale, and returns the
 * defaults unchanged when no locale can be created.
 */
#include "core/language/LocaleNumberFormat.h"

#include <langinfo.h>
#include <locale.h>

LocaleNumberFormat GetUserLocaleNumberFormat()
{
  LocaleNumberFormat format;
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (!user)
    user = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  if (!user)
    return format;
  if (const char* decimal = nl_langinfo_l(RADIXCHAR, user); decimal && *decimal)
    format.decimalSeparator = decimal;
  // Unlike the decimal separator, an empty text is accepted here and replaces the default ",".
  if (const char* thousands = nl_langinfo_l(THOUSEP, user); thousands)
    format.thousandsSeparator = thousands;
  freelocale(user);
  return format;
}
