#pragma once
// The module's document manager: every open and save prompt of the documents goes through it, with
// the filters of the document templates (or of the casebook document string), the profile's default
// folders, the recent folders and a separate prompt for casebook templates; closing all documents
// also frees the loaded zerurizs.

#include "afx/WinTypes.h"

#include <string>
#include <vector>

class ICasebookDocTemplate;
struct FilePromptRequest;

// String numbers of the prompts' titles.
inline constexpr UINT kStrOpenFileTitle = 61445;
inline constexpr UINT kStrSaveFileTitle = 61446;

class CDocManagerEx {
public:
  // Adds a template whose documents the manager closes and whose filter its prompts offer; not owned.
  void AddDocTemplate(ICasebookDocTemplate* docTemplate);
  const std::vector<ICasebookDocTemplate*>& GetTemplates() const { return m_templates; }

  // Closes every template's documents between the records "BEGIN" and "END" and frees the globals'
  // zerurizs and edit tables. It takes and releases no module lock: live objects keep the module
  // loaded by their own counts.
  void CloseAllDocuments(bool endSession);
  // Asks for a file name: `fileName` comes in as the proposal and goes out as the choice. A save prompt
  // of a casebook template (DocType 6) is PromptTemplateSaveName. The filters are the given template's
  // (else every template's, the first setting the default extension; else the casebook document
  // string's, whose extension a save proposal receives), then the zeruriz and all-files filters; with
  // Ctrl held only the latter two, the zerurizs freed and the forms folder to start in. [Save]
  // DefaultOtherFolder applies to this prompt only; a save starts in it, else in [Save] DefaultFolder.
  // After a save the chosen folder becomes a recent folder. `flags` has no counterpart in this
  // toolkit's dialog. True when the user chose a name.
  bool DoPromptFileName(std::string& fileName, UINT titleId, DWORD flags, bool openDialog,
                        ICasebookDocTemplate* docTemplate);
  // The save prompt of casebook templates: the one "Templates" filter "*.pwdt" with strict types,
  // offering the file name part of `fileName`, which receives the chosen path. False when cancelled.
  static bool PromptTemplateSaveName(std::string& fileName);
  // Adds the template's filter when its document string has both a filter name and an extension;
  // with `defaultExtension`, it receives the extension without its dot, becomes the prompt's default
  // extension and the new filter the one offered first.
  static void AppendTemplateFilter(FilePromptRequest& request, const ICasebookDocTemplate& docTemplate,
                                   std::string* defaultExtension);
  // The name with the casebook extension (field 4 of document string 145, ".kvd") appended after the
  // whole name unless it ends in that extension already, in any letter case.
  static std::string WithCasebookExtension(const std::string& fileName);

private:
  std::vector<ICasebookDocTemplate*> m_templates;
};
