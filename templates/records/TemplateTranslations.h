#pragma once
// The translations of the example templates: a document whose root holds one element per template,
// with the attribute `path` (a template path) and the children Group, Label and Description.

#include <string>

class CTemplateInfo;
class XmlCursor;

namespace TemplateTranslations {

// Gives the record the group, label and description of the element whose `path` equals the template
// path (case counting), a missing child giving an empty text; nothing when no element matches. The
// cursor is taken from the document's start.
void Apply(XmlCursor& document, const std::string& templatePath, CTemplateInfo& info);

// The process-wide translations file of the language under the folder, opened on the first call that
// finds it ("Translating templates from: ", or "Did not find: " and another try next time) and kept
// for the process's life, applied to the record. Only one caller at a time.
void ApplyFromFile(const std::string& folder, const std::string& language, const std::string& templatePath,
                   CTemplateInfo& info);

}  // namespace TemplateTranslations
