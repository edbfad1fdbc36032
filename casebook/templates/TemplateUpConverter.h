#pragma once
// Turns the drawing files of the configured template folders of earlier editions into casebook
// templates (".pwdt") with template metadata, registers them with the template library and then
// clears the old folder settings. The maintenance command "updatetemplates" makes one converter,
// collects, converts and destroys it.

#include <functional>
#include <map>
#include <string>
#include <vector>

class CEditorInstance;
class ITemplateDictionary;

class TemplateUpConverter {
public:
  // The editor instance of the active frame gives the configured folders and has their settings
  // cleared; the dictionary (null: none) is the template library's. Neither is owned.
  TemplateUpConverter(CEditorInstance& editorInstance, ITemplateDictionary* dictionary);

  // Fills the folder map from the editor instance's folders and display names (a missing name is
  // empty; the first entry of a path stays) and the file map with the legacy files of the folders on
  // a local file system whose ".pwdt" name the library does not know. Returns the file map's size.
  int CollectTemplateFiles();
  // Converts the legacy files of every collected folder, local or not, behind a progress dialog, then
  // clears the template folder settings and shows 40844. Without folders shows 40843 and changes
  // nothing. A file that cannot be renamed is logged and the run goes on.
  void UpconvertTemplates();
  // Converts one file into a ".pwdt" beside it, or, for a folder inside the system template folder,
  // into the custom template folder as "<folder name>_<stem>.pwdt" unless that exists. An existing
  // target, an unreadable file and a file of a later format are left alone; a file of the current
  // format is only renamed; an older one is saved as a template with its metadata and registered.
  void ConvertTemplate(const std::string& path, const std::string& folderName, bool inSystemFolder);
  // Whether the system template folder occurs anywhere in the path, letter case ignored.
  bool IsInSystemTemplateFolder(const std::string& path) const;

  // Folder path to display name, and legacy file path to its folder's display name.
  const std::map<std::string, std::string>& GetTemplateFolders() const { return m_templateFolders; }
  const std::map<std::string, std::string>& GetTemplateFiles() const { return m_templateFiles; }

  // Whether a folder lies on a local file system (not NFS, SMB or another network type); tests
  // replace it.
  std::function<bool(const std::string& folder)> m_isLocalFolder;

private:
  // The legacy files below the folder, at every depth.
  static std::vector<std::string> LegacyFilesIn(const std::string& folder);
  // The template metadata of the diagram, saved as the target's file.
  void SaveAsTemplate(const std::string& path, const std::string& target, const std::string& folderName);

  CEditorInstance& m_editorInstance;
  ITemplateDictionary* m_dictionary;
  std::map<std::string, std::string> m_templateFolders;
  std::map<std::string, std::string> m_templateFiles;
};
