#pragma once
// The validation report of a zeruriz master, as rich text: the required, metadata and output forms it
// lacks, then per form a table of its items with every problem found (issues its items record,
// missing names, labels and XML paths, duplicate GUIDs and names, combo edit tables that lead
// nowhere, illegal characters in names).

#include <string>

class CCasebookDoc;

// The report of the zeruriz as loaded from its file (its forms' rows are laid out again first), with
// the "This report was created on ..." line given.
std::string ZerurizValidationRtf(CCasebookDoc& zeruriz, const std::string& createdLine);
