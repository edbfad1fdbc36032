#pragma once
// Where a casebook's form rows take the zeruriz master's row template from: the globals' zeruriz
// cache finds the casebook's zeruriz and its form (ZerurizCache::Qry_ZerurizRowContent), whose form
// helper clones the template. The core's row-content query and the form rows share this one lookup.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class kDrawing;
class kShape;

// The template `templateName` of the form `masterName` of the document's zeruriz, cloned with its top
// at `anchorY` (the form rows' RowTemplateSource). False, the outputs untouched, without current globals,
// a document, its zeruriz, the form, its form rows or the template.
bool TemplateFromZerurizCache(ICasebookDocument* document, const std::string& masterName,
                              const std::string& templateName, std::int32_t anchorY,
                              std::vector<std::unique_ptr<kShape>>& lines,
                              std::vector<std::unique_ptr<kShape>>& entries, std::unique_ptr<kShape>& region);
// Makes TemplateFromZerurizCache the form rows' template source.
void InstallZerurizRowSource();
// A copy of the form of that name of the document's zeruriz (ZerurizCache::Qry_ZerurizFormItem), for
// the caller; null without current globals, the zeruriz or the form.
std::unique_ptr<kDrawing> ZerurizFormCopy(ICasebookDocument& document, const std::string& name);
