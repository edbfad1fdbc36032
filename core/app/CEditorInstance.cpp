/*
 * Turns the settings and an optional selection text into two parallel lists, template folders and
 * their display names, and reads or rewrites value lists in the case data XML of a casebook
 * reached through the owner. LoadTemplateFolders empties both lists and refills them through
 * helpers that append with AddFolder. The casebook methods go through Qry_Document, so a missing
 * owner and an owner without a casebook look the same to them. The constructor can load folders
 * before an owner is set because loading uses only the globals and the settings.
 */
#include "core/app/CEditorInstance.h"

#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/base/StringHelpers.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/InstallFolders.h"
#include "core/globals/kGlobals.h"
#include "core/language/LanguageStringSource.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/IEditorInstanceOwner.h"
#include "core/seams/libraries/TemplateIconCacheServices.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/SettingPath.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <chrono>
#include <utility>

namespace {

constexpr int kEditorInstanceModule = 25;
constexpr UINT kMsgDocumentUnavailable = 7930;  // "Document unavailable in editor instance"
// Passed where the other failures pass __LINE__, so the reported number stays the same when code
// above it moves.
constexpr int kDocumentUnavailableLine = 362;
constexpr std::uint16_t kDocPropCaseData = 26;
// The [BaseDrawings] and [PrivTemplates] keys that ResetTemplateFolderKeys clears.
constexpr int kResetFolderKeyCount = 20;
// Private folders 1 to this number are tried even when an earlier one is unset.
constexpr int kAlwaysTriedPrivateFolders = 3;

constexpr std::string_view kBaseDrawingsSection = "BaseDrawings";
constexpr std::string_view kPrivTemplates = "PrivTemplates";

std::string FolderKey(int number)
{
  return "Folder" + std::to_string(number);
}
std::string FolderNameKey(int number)
{
  return FolderKey(number) + "Name";
}

std::string BaseFolderValue(int number)
{
  return IniReadString(kBaseDrawingsSection, FolderKey(number), "");
}

// The display name that the language gives a template folder by its last component; empty when none.
std::string LanguageFolderName(const std::string& folder)
{
  return GetLanguageString("TemplateFolder", FolderLastComponent(folder), "");
}

// The sort ignores case, so "alpha" comes before "Beta"; a plain byte comparison would put the
// capital first.
std::vector<std::string> SubFolders(const std::string& folder)
{
  std::vector<std::string> folders;
  FileUtil::FindFoldersInDir(folder, folders);
  std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
    return boost::algorithm::ilexicographical_compare(a, b);
  });
  return folders;
}

// A key that already reads as empty is not written, so a reset does not touch settings that hold
// nothing.
void ClearIfSet(std::string_view section, const std::string& key)
{
  if (!IniReadString(section, key, "").empty())
    IniWriteString(section, key, "");
}

}  // namespace

CEditorInstance::CEditorInstance()
{
  LoadTemplateFolders({});
  SetDefaultFolder({});
}

CEditorInstance::~CEditorInstance() = default;

void CEditorInstance::LoadTemplateFolders(const std::string& selection)
{
  // RefreshTemplateFolders passes m_selection itself, so this can be a self-assignment, which
  // std::string allows. Clearing m_selection beforehand would empty the argument as well.
  m_selection = selection;
  const kGlobals* globals = GetCurrentGlobals();
  const InstallFolders folders = globals ? globals->GetFolders() : InstallFolders{};
  // Assigned afresh on each load, which also drops the private folders that AddPrivateFolders
  // appended last time.
  m_canonicalFolders = SubFolders(folders.canonicalTemplate);
  m_templateFolders.clear();
  m_folderNames.clear();

  // The previous version's templates stand in while this version has none of its own.
  std::string systemTemplate = folders.userTemplate;
  std::vector<std::string> candidates = SubFolders(systemTemplate);
  bool previousVersion = false;
  if (candidates.empty()) {
    systemTemplate = folders.previousTemplate;
    candidates = SubFolders(systemTemplate);
    previousVersion = !candidates.empty();
  }

  const std::string trimmed = boost::algorithm::trim_right_copy(selection);
  // Only trailing blanks are trimmed, so the '+' has to be the very first character. "+Folder1=X"
  // lists the standard folders and then X, "Folder1=X" lists X alone, and a blank text lists just
  // the standard folders.
  if (trimmed.empty() || trimmed.front() == '+') {
    AddBaseFolders(candidates, previousVersion);
    // After the fallback, systemTemplate holds the previous version's path even if that has no
    // sub-folders either. AddBaseFolders then matches against an empty candidate list and adds
    // nothing; the raw settings are used only when the path itself is empty.
    if (systemTemplate.empty())
      AddBaseFolderValues();
    AddPrivateFolders();
  }
  if (!trimmed.empty())
    AddSelectedFolders(trimmed);
}

// Both lists grow only here, one entry each, which keeps a folder and its name at the same index.
void CEditorInstance::AddFolder(std::string folder, std::string name)
{
  m_templateFolders.push_back(std::move(folder));
  m_folderNames.push_back(std::move(name));
}

// The system template folders that [BaseDrawings] FolderN name, in the order of N. The previous
// version's folders are named by this version's settings, whose product folder word is swapped for
// the previous version's.
void CEditorInstance::AddBaseFolders(const std::vector<std::string>& candidates, bool previousVersion)
{
  // The first empty value ends the numbering: with Folder1, Folder2 and Folder4 set, Folder4 is
  // not reached.
  for (int number = 1;; ++number) {
    const std::string value = BaseFolderValue(number);
    if (value.empty())
      break;
    std::string folder = ExpandSettingPath(value);
    if (previousVersion)
      boost::algorithm::ireplace_all(folder, CurrentProductFolderName(), PreviousProductFolderName());
    // The candidate's own spelling goes into the list, not the setting's. The search runs on after
    // a match, so folders that differ only in case are all added, and a setting that matches no
    // candidate adds nothing.
    for (const std::string& candidate : candidates) {
      if (!SameFolderIgnoringCase(candidate, folder))
        continue;
      std::string name = LanguageFolderName(candidate);
      AddFolder(candidate, name.empty() ? AsciiUpper(FolderLastComponent(candidate)) : std::move(name));
    }
  }
}

// Without a system template folder the settings' folders are taken as they stand.
void CEditorInstance::AddBaseFolderValues()
{
  // Nothing here checks that a folder exists, and a name missing from both the language and the
  // settings stays empty.
  for (int number = 1;; ++number) {
    const std::string value = BaseFolderValue(number);
    if (value.empty())
      break;
    std::string folder = ExpandSettingPath(value);
    std::string name = LanguageFolderName(folder);
    if (name.empty())
      name = IniReadString(kBaseDrawingsSection, FolderNameKey(number), "");
    AddFolder(std::move(folder), std::move(name));
  }
}

void CEditorInstance::AddPrivateFolders()
{
  // Gaps are tolerated only among the first three numbers. With Folder2 and Folder4 set, 1 and 3
  // are skipped, both set folders are tried, and the empty Folder5 ends the loop.
  for (int number = 1;; ++number) {
    const std::string value = IniReadString(kPrivTemplates, FolderKey(number), "");
    if (value.empty()) {
      if (number > kAlwaysTriedPrivateFolders)
        break;
      continue;
    }
    std::string folder = ExpandSettingPath(value);
    if (!FileUtil::IsDir(folder))
      continue;
    // This must come before the next line, which moves the string away.
    m_canonicalFolders.push_back(folder);
    AddFolder(std::move(folder), IniReadString(kPrivTemplates, FolderNameKey(number), ""));
  }
}

void CEditorInstance::AddSelectedFolders(const std::string& selection)
{
  // The label key ends in "Label", unlike the "Name" keys of the settings. A folder without a
  // label gets an empty name so that the two lists stay level.
  for (int number = 1;; ++number) {
    const std::string value = GetKeyValue(selection, FolderKey(number), "");
    if (value.empty())
      break;
    AddFolder(ExpandSettingPath(value), GetKeyValue(selection, FolderKey(number) + "Label", ""));
  }
}

void CEditorInstance::RefreshTemplateFolders()
{
  if (m_selection.empty() || m_selection.front() == '+')
    LoadTemplateFolders(m_selection);
}

void CEditorInstance::SetDefaultFolder(const std::string& text)
{
  m_defaultFolder = ExpandSettingPath(text.empty() ? IniReadString(kBaseDrawingsSection, "Default", "") : text);
}

// The [PrivTemplates] FolderN values themselves are left alone, so a later reload lists those
// folders again if they exist, now without names. The selection and the canonical folders are not
// changed either.
void CEditorInstance::ResetTemplateFolderKeys()
{
  for (int number = 1; number <= kResetFolderKeyCount; ++number) {
    ClearIfSet(kPrivTemplates, FolderNameKey(number));
    ClearIfSet(kBaseDrawingsSection, FolderNameKey(number));
    ClearIfSet(kBaseDrawingsSection, FolderKey(number));
  }
  m_templateFolders.clear();
  m_folderNames.clear();
}

kResult CEditorInstance::SetDocPropList(const std::string& definition)
{
  ICasebookDocument* document = Qry_Document();
  if (!document)
    return kResult(false, kMsgDocumentUnavailable, kEditorInstanceModule, kDocumentUnavailableLine);
  const std::string className = AsciiUpper(GetKeyValue(definition, "Class", ""));
  const std::string listName = className + "LIST";

  // The other classes' lists are carried into a fresh DOCPROP document in their order; the class's
  // own list goes last.
  XmlCursor xml;
  xml.AddElement("DOCPROP");
  xml.Enter();
  XmlCursor caseData;
  // Missing or unparsable case data, or another root element, fails one of these steps, and the
  // new document then starts with no lists carried over.
  if (caseData.Parse(Qry_CaseDataXml()) && caseData.FindPath("/DOCPROP") && caseData.Enter()) {
    while (caseData.FindNext())
      if (caseData.Name() != listName)
        xml.AddMarkup(caseData.Markup());
  }
  // Failing this late is harmless to the casebook: the work so far is on a local document, and
  // only the final call hands it over.
  if (className.empty() || !xml.AddElement(listName))
    return kResult(false, 0, kEditorInstanceModule, __LINE__)
        .Arg1("Document property list class \"" + className + "\" is not an element name");
  xml.Enter();
  // A definition without Name1 produces an empty list element, so the class's earlier values are
  // gone afterwards. For "Class=Agency;Name1=A;Name2=B" the result is an AGENCYLIST holding two
  // AGENCY elements.
  for (int number = 1;; ++number) {
    const std::string value = GetKeyValue(definition, "Name" + std::to_string(number), "");
    if (value.empty())
      break;
    xml.AddElement(className, value);
  }
  // m_owner cannot be null here, since Qry_Document obtains the document through it.
  return m_owner->SetCaseDataOnDocument(*document, xml.Text());
}

kResult CEditorInstance::EditorInstanceSetCaseData(const std::string& xml)
{
  ICasebookDocument* document = Qry_Document();
  if (!document)
    return kResult(false, kMsgDocumentUnavailable, kEditorInstanceModule, __LINE__);
  return m_owner->SetCaseDataOnDocument(*document, xml);
}

void CEditorInstance::GetDocPropList(const std::string& className, std::vector<std::string>& values) const
{
  // Cleared before the early returns, so a caller's old values never survive a failed lookup.
  values.clear();
  if (className.empty())
    return;
  XmlCursor xml;
  if (!xml.Parse(Qry_CaseDataXml()) || !xml.FindPath("/DOCPROP/" + AsciiUpper(className) + "LIST"))
    return;
  while (xml.FindChild(className)) {
    std::string value = xml.ChildData();
    // Trimming serves only the test for blank values; the value is stored with its surrounding
    // blanks.
    if (!boost::algorithm::trim_copy(value).empty())
      values.push_back(std::move(value));
  }
}

std::string CEditorInstance::GetNextDocPropValue(const std::string& className, const std::string& current) const
{
  std::vector<std::string> values;
  GetDocPropList(className, values);
  if (values.empty())
    return {};
  const auto found = std::find(values.begin(), values.end(), current);
  // For the values A, B, C, a current B gives C, while both C and an unlisted X give A.
  if (found == values.end() || found + 1 == values.end())
    return values.front();
  return *(found + 1);
}

std::string CEditorInstance::Qry_CaseDataXml() const
{
  const ICasebookDocument* document = Qry_Document();
  return document ? document->GetDocProperty(kDocPropCaseData) : std::string();
}

ICasebookDocument* CEditorInstance::Qry_Document() const
{
  return m_owner ? m_owner->GetCasebookDocument() : nullptr;
}

void CEditorInstance::SetDocument(std::unique_ptr<ICasebookDocument> document)
{
  if (m_owner)
    m_owner->SetCasebookDocument(std::move(document));
}

bool CEditorInstance::Qry_PrintRectangle(float& width, float& height, int& margin) const
{
  if (!m_owner) {
    width = height = 0;
    margin = 0;
    return false;
  }
  width = m_owner->PrintRectangleRight() - m_owner->PrintRectangleLeft();
  height = m_owner->PrintRectangleBottom() - m_owner->PrintRectangleTop();
  margin = m_owner->PrintRectangleMargin();
  // An empty or inverted rectangle also answers false, but the outputs then keep the computed
  // sizes instead of zeros.
  return width > 0 && height > 0;
}

void CEditorInstance::CreateTemplateIconCacheFiles() const
{
  QLOG(kLogInfo) << "Start template cache file processing: " << GlobalUtil::CurrentUtcTimeText();
  const auto start = std::chrono::system_clock::now();
  for (const std::string& folder : m_templateFolders) {
    // The lists can name folders that do not exist, from the raw settings or the selection, so
    // they are passed over without an error.
    if (!FileUtil::IsDir(folder))
      continue;
    if (!BuildTemplateFolderCache(folder))
      QLOG(kLogError) << "Failed to create cache file for folder: " << folder;
  }
  QLOG(kLogInfo) << "Elapsed time to process all template cache files: "
                 << boost::algorithm::trim_right_copy(GlobalUtil::FormatDuration(GlobalUtil::ElapsedSince(start)));
}
