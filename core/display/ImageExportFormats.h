#pragma once
// The image formats a drawing can be exported as, and the colour depths offered with them. The
// descriptions come from the language library; a description that does not load keeps its previous
// text.

#include "afx/WinTypes.h"

#include <string>
#include <vector>

struct imageExportFilter {
  UINT stringNumber = 0;
  std::string description;  // at most 59 characters
  std::string pattern;      // "*.bmp"
};

struct imageColorBits {
  UINT stringNumber = 0;
  std::string description;  // at most 29 characters
  WORD bits = 0;
};

inline constexpr std::size_t kImageFilterDescriptionChars = 59;
inline constexpr std::size_t kColorBitsDescriptionChars = 29;

// The built-in English tables, in offer order.
std::vector<imageExportFilter> DefaultImageExportFilters();
std::vector<imageColorBits> DefaultImageColorBits();

// Each record's description replaced by its string when that loads and differs, cut to the field's
// length; the order stays.
std::vector<imageExportFilter> LocalizeImageExportFilters(std::vector<imageExportFilter> filters);
std::vector<imageColorBits> LocalizeImageColorBits(std::vector<imageColorBits> depths);

// "description|pattern|" for every format in order, the two metafile formats only when asked for,
// and one more "|" at the end: the filter text of a file dialog.
std::string BuildImageFileFilter(const std::vector<imageExportFilter>& filters, bool includeMetafiles);
