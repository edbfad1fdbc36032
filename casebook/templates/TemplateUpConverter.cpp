/*
 * Turns template files with legacy extensions into .pwdt templates. CollectTemplateFiles fills the
 * folder list and counts the files without a template in the library; UpconvertTemplates then goes
 * through that same list, so it reports that there are no folders if nothing was collected before.
 * ConvertTemplate picks a target and, by the file's format version, skips, renames or rejects the
 * file or passes it to SaveAsTemplate, which loads it and saves its first diagram. The dictionary
 * may be null throughout, in which case files are converted without being registered.
 */
#include "casebook/templates/TemplateUpConverter.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/SceneType.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/app/CEditorInstance.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/IProgressDialog.h"
#include "core/seams/libraries/DrawingTemplateSaver.h"
#include "core/seams/libraries/ITemplateDictionary.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/DiagramUtil.h"
#include "core/tables/ModuleConstants.h"
#include "core/tables/ShapeProperties.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr UINT kStrNoTemplateFolders = 40843;
constexpr UINT kStrTemplatesUpdated = 40844;
// This has to stay in lower case, because CollectTemplateFiles compares it with a lower-cased
// extension.
constexpr char kTemplateExtension[] = ".pwdt";
// The format version this program writes.
constexpr int kCurrentFormat = 156;
constexpr std::size_t kMaxLabel = 50;
constexpr std::size_t kMaxDescription = 200;

std::vector<std::string> LegacyExtensions()
{
  return {kLegacyDocumentExtensions.begin(), kLegacyDocumentExtensions.end()};
}

// The first drawing of the workbook that is not a form page; null when there is none.
IDrawing* FirstDiagram(IWorkbook& workbook)
{
  // Ids whose lookup gives null are passed over just like form pages.
  for (const std::uint32_t id : workbook.Qry_DrawingIds())
    if (IDrawing* drawing = workbook.Lookup(id); drawing && !IsFormPage(*drawing))
      return drawing;
  return nullptr;
}

}  // namespace

TemplateUpConverter::TemplateUpConverter(CEditorInstance& editorInstance, ITemplateDictionary* dictionary)
    : m_isLocalFolder(FileUtil::IsLocalDrivePath), m_editorInstance(editorInstance), m_dictionary(dictionary)
{}

std::vector<std::string> TemplateUpConverter::LegacyFilesIn(const std::string& folder)
{
  std::vector<std::string> files;
  FileUtil::GetFilesInFolder(folder, LegacyExtensions(), files);
  return files;
}

int TemplateUpConverter::CollectTemplateFiles()
{
  const std::vector<std::string>& folders = m_editorInstance.GetTemplateFolders();
  const std::vector<std::string>& names = m_editorInstance.GetFolderNames();
  // The two lists are matched by index; a folder beyond the end of the names gets an empty name,
  // for which SaveAsTemplate later uses the name of the parent folder.
  for (std::size_t i = 0; i < folders.size(); ++i)
    m_templateFolders.emplace(folders[i], i < names.size() ? names[i] : std::string());

  for (const auto& [folder, name] : m_templateFolders) {
    // Folders that fail this test add no files to the count, yet they stay in m_templateFolders,
    // which UpconvertTemplates goes through in full.
    if (!m_isLocalFolder || !m_isLocalFolder(folder))
      continue;
    for (const std::string& file : LegacyFilesIn(folder)) {
      if (GlobalUtil::ToLowerCopy(FileUtil::GetFileExtension(file)) == kTemplateExtension)
        continue;
      // The library is asked for the name the file would have after conversion: flow.abc counts
      // only if flow.pwdt is unknown. Without a dictionary every legacy file counts.
      const std::string templateName = FileUtil::GetFileStem(file) + kTemplateExtension;
      if (!m_dictionary || !m_dictionary->GetTemplate(templateName))
        m_templateFiles.emplace(file, name);
    }
  }
  return static_cast<int>(m_templateFiles.size());
}

void TemplateUpConverter::UpconvertTemplates()
{
  if (m_templateFolders.empty()) {
    if (IsMessageDisplayOn())
      AfxMessageBox(LoadResString(kStrNoTemplateFolders), MB_OK);
    QLOG(kLogError) << "There are no template folders to configure.";
    return;
  }
  if (m_dictionary)
    m_dictionary->ResetStopFlag();

  // The range is one longer than the number of folders, so the bar is not full while the last
  // folder is still being worked on: three folders give 0 to 4, and the steps reach 3 before
  // SetPos fills it.
  const int end = static_cast<int>(m_templateFolders.size()) + 1;
  const auto makeDialog = g_ownerlessProgressDialog.Get();
  std::unique_ptr<IProgressDialog> progress = makeDialog ? makeDialog(0) : nullptr;
  if (progress) {
    progress->SetRange(0, end);
    progress->SetStep(1);
    progress->HideCancel();
  }
  for (const auto& [folder, name] : m_templateFolders) {
    if (progress)
      progress->StepIt();
    const bool inSystemFolder = IsInSystemTemplateFolder(folder);
    for (const std::string& file : LegacyFilesIn(folder))
      ConvertTemplate(file, name, inSystemFolder);
  }
  if (progress) {
    progress->SetPos(end);
    // The progress dialog is destroyed here so that it is gone before the closing message appears.
    progress.reset();
  }

  m_editorInstance.ResetTemplateFolderKeys();
  if (IsMessageDisplayOn())
    AfxMessageBox(LoadResString(kStrTemplatesUpdated), MB_OK);
}

void TemplateUpConverter::ConvertTemplate(const std::string& path, const std::string& folderName, bool inSystemFolder)
{
  QLOG(kLogInfo) << "Upconverting template file: " << path;
  const std::string targetName = FileUtil::GetFileStem(path) + kTemplateExtension;
  std::string target = FileUtil::GetParentFolder(path) + "/" + targetName;

  if (inSystemFolder) {
    if (const kGlobals* globals = GetCurrentGlobals()) {
      const std::string customFolder = globals->GetFolders().customCanonical;
      FileUtil::EnsureDir(customFolder);
      // Files from several system folders end up in one custom folder, so the folder name goes in
      // front to keep equal file names apart: flow from Sales becomes Sales_flow.pwdt.
      const std::string custom = customFolder + "/" + folderName + "_" + targetName;
      if (!FileUtil::IsFile(custom))
        target = custom;
    }
  }
  std::error_code error;
  // An existing target is never overwritten. This also ends the call for a .pwdt file outside the
  // system folder, whose target is its own path.
  if (std::filesystem::exists(target, error))
    return;

  // Version 0 has to be sorted out first, as it would otherwise pass for an older format. 156
  // needs only the new name, anything higher is refused, and 1 to 155 go on to SaveAsTemplate,
  // which leaves the source file where it is.
  const int version = CCasebookDoc::GetDocVersion(path);
  if (version == 0)
    return;
  if (version == kCurrentFormat) {
    // A failed rename only costs this file: the run and its closing steps go on.
    std::filesystem::rename(path, target, error);
    if (error) {
      QLOG(kLogError) << "Unable to rename template file: " << path << " (" << error.message() << ")";
      return;
    }
    QLOG(kLogInfo) << "Renamed template file: " << path;
    return;
  }
  if (version > kCurrentFormat) {
    QLOG(kLogError) << "Template file is invalid (not a Casebook): " << path;
    return;
  }
  SaveAsTemplate(path, target, folderName);
}

void TemplateUpConverter::SaveAsTemplate(const std::string& path, const std::string& target,
                                         const std::string& folderName)
{
  // The document owns the workbook and the diagram, so it has to live until the save below is
  // done.
  const std::unique_ptr<CCasebookDoc> document = LoadDrawingDocFromFile(path, false);
  IWorkbook* workbook = document ? document->GetWrkBk() : nullptr;
  IDrawing* diagram = workbook ? FirstDiagram(*workbook) : nullptr;
  if (!diagram)
    return;

  std::string label = diagram->Qry_Property(kPropIconLabel);
  if (label.empty())
    label = FileUtil::GetFileStem(path);
  // The description is filled only when the label gets cut: a label of 60 characters is kept whole
  // as description and shortened to 50 as label, while one of 50 leaves the description empty.
  const std::string description = label.size() > kMaxLabel ? label.substr(0, kMaxDescription) : std::string();
  const std::string group =
      folderName.empty() ? std::filesystem::path(path).parent_path().filename().string() : folderName;
  // The order matters: UpdateTemplateLibraryEntry reads the group from index 2, the description
  // from 4 and the label from 5. Nothing follows at 6, so there are no keywords.
  const std::vector<std::string> fields{
      "Custom",    DiagramUtil::DiagramTypeToString(std::atoi(diagram->Qry_Property(kPropSceneType).c_str())),
      group,       FileUtil::GetFileName(target),
      description, label.substr(0, kMaxLabel)};
  const std::string metadata = m_dictionary ? m_dictionary->BuildTemplateMetadata(fields) : std::string();
  if (!SaveDrawingTemplate(*diagram, target, metadata, 0, false))
    return;
  // Saving without the dialog does not register the file, so it is added to the library here.
  if (m_dictionary)
    m_dictionary->AddTemplate(target);
}

bool TemplateUpConverter::IsInSystemTemplateFolder(const std::string& path) const
{
  const kGlobals* globals = GetCurrentGlobals();
  if (!globals)
    return false;
  std::string folder = globals->GetFolders().userTemplate;
  if (!FileUtil::IsDir(folder))
    folder = globals->GetFolders().previousTemplate;
  // An empty folder has to be ruled out, since searching for an empty text succeeds in any path
  // and every folder would count as a system folder.
  if (folder.empty())
    return false;
  // Letter case is ignored, and folders below the system folder count as well: /T/Templates/Flow
  // contains /t/templates.
  return GlobalUtil::ToLowerCopy(path).find(GlobalUtil::ToLowerCopy(folder)) != std::string::npos;
}
