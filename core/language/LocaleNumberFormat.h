#pragma once
// How the user's locale writes numbers, as number formatting for display wants it.

#include <string>

struct LocaleNumberFormat {
  std::string decimalSeparator = ".";
  std::string thousandsSeparator = ",";
  int leadingZero = 1;   // "0.5" rather than ".5"
  int negativeMode = 1;  // "-1.1"
};

// The separators of the user's numeric locale (LC_NUMERIC / LANG of the environment, "C" when that
// is not installed); the leading-zero and negative modes keep their usual values.
LocaleNumberFormat GetUserLocaleNumberFormat();
