#pragma once
// The host's case data: an XML document whose root is "DOCPROP", kept as document property 26 and
// written into the form pages. Failures carry the control's module number (21).

#include "core/base/kResult.h"

#include <string>

class ICasebookDocument;
class XmlCursor;

// Where case data may come from: a script-safe control takes the text only, never a file it names.
enum class CaseDataSource { TextOrFile, TextOnly };

// Removes property 26; an empty text then succeeds. A text that begins with "<" after leading white
// space is parsed as XML; any other is the path of an XML file to load, or, with TextOnly, malformed.
// Well-formed XML becomes property 26 as the XML layer writes it, is written into the first form page
// (the diagram form: its "Form Entry" layer prepared and its bound items given the document values)
// with the narrative form applied, and "RECALC" is broadcast. Otherwise 5153 with "Case Data", and
// property 26 stays removed.
kResult ApplyCaseData(ICasebookDocument& document, const std::string& text, CaseDataSource source);

// Replaces the narrative form pages: removes every form page whose zeruriz form name (1003) is
// "Narrative Form" in any case, last first; then, when the case data holds a narrative
// (DIAGRAM_DESCRIPTION, else NARRATIVE, which is then written into `caseData` as
// DIAGRAM_DESCRIPTION), adds a new copy of the zeruriz's "Narrative Form" filled from the case data.
void ApplyNarrativeForm(ICasebookDocument& document, XmlCursor& caseData);

// The case data of an older flat casebook in today's form: unchanged when it has /DOCPROP/NARRATIVE,
// else a new DOCPROP of CASE_NUMBER, LOCATION, NARRATIVE (the old DIAGRAM_DESCRIPTION) and DATE_FULL,
// each read after the one before it in that order; empty when the text is not well-formed XML.
std::string ConvertCaseDataXml(const std::string& caseData);

// Makes ApplyCaseData (from text only: the casebook's own case data never names a file) what the
// casebook conversions apply to a rebuilt casebook (SetCaseDataApplier).
void InstallCaseDataApplier();
