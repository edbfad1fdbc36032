#pragma once
// The dynamic rows of forms that name one output host form (MergePrtHost), poured in form order into
// copies of that host form: each copy offers the bounds of its "MERGEHOST" shape on "Form Lines" to
// the rows, and rows that do not fit go on on a new copy.

#include <memory>
#include <string>
#include <vector>

class CDC;
class ICasebookDocument;
class kDrawing;
class kWrkBk;

// The merge loop: one row builder per kept row record of the forms (the records holding user data,
// else the first), host pages made from the document's zeruriz form `hostForm` (the first one may be
// given) and appended to `output` under unique names as they fill up; at the end every builder's
// last host page gets the id of the last host page made in property 1020. A host form the zeruriz
// lacks, or one without "MERGEHOST", ends the loop; the pages finished so far stay.
void Exec_MergeHostPages(ICasebookDocument& document, CDC& dc, const std::string& hostForm,
                         const std::vector<kDrawing*>& forms, std::unique_ptr<kDrawing> firstHost, kWrkBk& output);
