#pragma once
// The pieces the field-measurement tables share: the head of an RTF table document, its rows with
// their cell formats, the column titles of a string table entry and the metre value of a length.
// Every text that goes into a cell is escaped by the one rule of its format (core/base/TableCellText.h).

#include "afx/WinTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class kDgmScale;

// "{\rtf1\par <title>\par \par ".
std::string FmRtfHead(std::string_view title);
// Appends one row: the row definition, then per cell its format ("\qc \f0\fs20 \cf " for the first,
// "\ql " for the second, "\qc " for the others), its text and "\cell ", then "\intbl \row".
void AppendFmRtfRow(std::string& rtf, std::string_view definition, const std::vector<std::string>& cells);
// The titles of the string split at its commas, as many as the table has columns (empty titles
// where a translation gives fewer).
std::vector<std::string> FmColumnTitles(UINT number, std::size_t columns);
// The length in metres: logical units / the scale's resolution x the ratio of its world unit to
// metres; 0 when the scale has no resolution (after "Divisor is 0 at SCALE 1508").
double FmLogicalToMetres(double logical, const kDgmScale& scale);
// Metres with two decimals, as "%.2f" writes them in the classic locale.
std::string FmMetresText(double metres);
