#pragma once
// The whole-document filling of the collector's interface: every bookmark of an open document in one
// pass, whatever part it stands in. A column bookmark's table takes the cell records of its name (and
// of the table names joined to it); any other bookmark takes the value of the form item of its name,
// the header's and footer's classification bookmarks that of the item their template text names,
// coloured by its classification. Neither program runs it; the word-processor generator fills its
// documents part by part (PopulateWD).

#include <string>

namespace office::docx {
class Document;
class Range;
}  // namespace office::docx

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class ProgressForm;

// The names are taken before anything is written, because writing removes and moves bookmarks. Each
// failing step is logged and the pass goes on; a form item that is missing is marked in the document
// as "(<name> Missing)". The progress form shows message 220 and steps once per bookmark.
void PopulateWordDoc(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                     ProgressForm& progress);

// Writes the cell records of the table `strBookmarkName` (letters compared without regard to case,
// every part's) into the first table inside `bookmarkRange`, and deletes that table when no cell was
// written. A record's row r goes to row r + 1 (row 1 is the heading row); with `bCombine` a column-1
// cell starts a new row at the table's end and the later columns join it, a cell before any column-1
// cell being dropped. Rows are appended as needed, columns never. Failures reach the caller: no table,
// a row or column that is no 16-bit number.
void FillWordTable(FormItemInfoCls& collector, const office::docx::Range& bookmarkRange,
                   const std::string& strBookmarkName, bool bCombine);

}  // namespace generators
