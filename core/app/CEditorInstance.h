#pragma once
// What one editing context (a control, the template selection dialog, the form item property editor,
// the shape property grid) knows about drawing templates and document-property lists: the ordered
// template folders with their display names, the default template folder, and the "DOCPROP" value
// lists kept in the case data of the owner's casebook.
//
// Template folders keep the spelling they have on disk (or in the settings, for folders that do not
// exist); callers compare them without regard to case.

#include "core/base/kResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class IEditorInstanceOwner;

class CEditorInstance {
public:
  // Loads the standard template folders and the default folder from the settings; no owner.
  CEditorInstance();
  ~CEditorInstance();
  CEditorInstance(const CEditorInstance&) = delete;
  CEditorInstance& operator=(const CEditorInstance&) = delete;

  // The control that owns the instance; null for the dialogs' own instances. Not owned.
  void SetOwner(IEditorInstanceOwner* owner) { m_owner = owner; }
  IEditorInstanceOwner* GetOwner() const { return m_owner; }

  // The 0-based number of the owner's active scene among its workbook's diagrams.
  std::int16_t GetActiveSceneNbr() const { return m_activeSceneNbr; }
  void SetActiveSceneNbr(std::int16_t number) { m_activeSceneNbr = number; }
  // Whether the user kept the changes of the last editing run: the editor frame writes it, the
  // control reads it when the editor has closed.
  bool GetKeepFlag() const { return m_keepFlag; }
  void SetKeepFlag(bool keep) { m_keepFlag = keep; }
  // Whether the editor shows every scene of the casebook: a copy of the control's MultiSceneEdit
  // property, which the control writes whenever that property changes.
  bool GetMultiSceneFlag() const { return m_multiSceneFlag; }
  void SetMultiSceneFlag(bool multiScene) { m_multiSceneFlag = multiScene; }

  // Rebuilds the folder lists. An empty selection, or one starting with '+', lists the standard
  // folders: the system template folders named by [BaseDrawings] Folder1, Folder2, ... (or, without
  // a system template folder, those values themselves) and the existing [PrivTemplates] folders.
  // The selection's own "FolderN=<folder>;FolderNLabel=<name>" pairs follow them; a selection without
  // the leading '+' lists only its own folders.
  void LoadTemplateFolders(const std::string& selection);
  // Reloads with the stored selection when it is empty or starts with '+'; a selection of explicit
  // folders stays as it is.
  void RefreshTemplateFolders();
  // The text with its folder macros expanded; an empty text takes [BaseDrawings] Default.
  void SetDefaultFolder(const std::string& text);
  // Empties [PrivTemplates] FolderNName, [BaseDrawings] FolderNName and [BaseDrawings] FolderN for
  // N = 1 to 20, each only where it holds a value, then empties the folder and name lists.
  void ResetTemplateFolderKeys();

  const std::string& GetDefaultFolder() const { return m_defaultFolder; }
  const std::vector<std::string>& GetTemplateFolders() const { return m_templateFolders; }
  // Display names, parallel to GetTemplateFolders().
  const std::vector<std::string>& GetFolderNames() const { return m_folderNames; }
  const std::string& GetSelection() const { return m_selection; }
  // The folders of the canonical template data folder at every depth, then the private template
  // folders found by the last reload.
  const std::vector<std::string>& GetCanonicalFolders() const { return m_canonicalFolders; }

  // Writes the list of a definition "Class=<class>;Name1=<v>;Name2=<v>;..." (values up to the first
  // empty NameN) into the case data as <DOCPROP><CLASSLIST><CLASS>v</CLASS>...</CLASSLIST></DOCPROP>
  // with the class upper-cased, replacing that class's earlier list and keeping the others. Case data
  // that is not a DOCPROP document is replaced. Fails with 7930 without an owner casebook, and when
  // the class is empty or no element name.
  kResult SetDocPropList(const std::string& definition);
  // The non-blank values of the list of `className` (looked up upper-cased; values are the elements
  // named `className` exactly as given), in document order; empty when there is none.
  void GetDocPropList(const std::string& className, std::vector<std::string>& values) const;
  // The value after the first one equal to `current` (case counting), wrapping from the last to the
  // first; the first value when `current` is not listed; empty for an empty list.
  std::string GetNextDocPropValue(const std::string& className, const std::string& current) const;
  // Hands the case data to the owner's SetCaseDataOnDocument with the owner's casebook; 7930 without
  // an owner or casebook.
  kResult EditorInstanceSetCaseData(const std::string& xml);
  // Document property 26 of the owner's casebook; empty without an owner or casebook.
  std::string Qry_CaseDataXml() const;

  // The owner's casebook; null without an owner.
  ICasebookDocument* Qry_Document() const;
  // Hands `document` to the owner, which deletes the casebook it held before. Without an owner
  // nobody keeps the document and it is deleted.
  void SetDocument(std::unique_ptr<ICasebookDocument> document);
  // Width and height of the owner's print rectangle and its margin; true when both sizes are
  // positive. False, with zeros, without an owner.
  bool Qry_PrintRectangle(float& width, float& height, int& margin) const;

  // Builds the icon cache of every template folder that exists, logging each folder that fails and
  // the time the whole run took.
  void CreateTemplateIconCacheFiles() const;

private:
  void AddFolder(std::string folder, std::string name);
  void AddBaseFolders(const std::vector<std::string>& candidates, bool previousVersion);
  void AddBaseFolderValues();
  void AddPrivateFolders();
  void AddSelectedFolders(const std::string& selection);

  std::string m_defaultFolder;
  std::vector<std::string> m_templateFolders;
  std::vector<std::string> m_folderNames;
  std::string m_selection;
  std::vector<std::string> m_canonicalFolders;
  IEditorInstanceOwner* m_owner = nullptr;
  std::int16_t m_activeSceneNbr = 0;
  bool m_keepFlag = false;
  bool m_multiSceneFlag = false;
};
