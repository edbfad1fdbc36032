#pragma once
// The one rule per text format for a value placed in a cell of a table, whatever writes the table.
// Cell values are typed by users or read from other programs' files, so none may end its cell, its
// row or its record, or start markup of its own.

#include <string>
#include <string_view>

// The text as it may stand between the quotes of a SYLK string cell: every ";" doubled (SYLK's
// escape, so no quote in a text can end its string and no field can follow it), carriage returns,
// line feeds and the escape character (which starts SYLK's character sequences) as blanks; a double
// quote stays.
std::string SylkCellText(std::string_view text);
// The SYLK record of a string cell: "C;Y<row>;X<column>;K", the text as SylkCellText gives it between
// double quotes, CR LF; rows and columns count from 1.
std::string SylkCellRecord(int row, int column, std::string_view text);
// The text as one cell of tab-separated lines: TAB, CR and LF as blanks.
std::string TabbedCellText(std::string_view text);
// The text as one RTF table cell in 7-bit RTF: CR and LF as blanks (a paragraph end would split the
// cell), then escaped as richtext::AppendRtfText does.
std::string RtfCellText(std::string_view text);
