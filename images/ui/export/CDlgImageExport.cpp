/*
 * Saves a picture under a name and file type the user picks, asking again until the save succeeds
 * or the user cancels. RunImageExportDialog gathers the filter patterns and wraps the toolkit's
 * file dialog in a callback; Run calls it, joins folder and name, and passes the path to
 * OnFileNameOK, which completes the extension and writes the file. Filter numbers count from 1
 * throughout, and the patterns must stand in the order of the dialog's filters, because a number
 * picks its pattern by position.
 */
#include "images/ui/export/CDlgImageExport.h"

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "core/display/kResourcePath.h"
#include "core/files/FileHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/ui/FileDialog.h"
#include "drawing/rendering/ExportFileRules.h"
#include "imaging/CISImageEx.h"

#include <filesystem>
#include <wx/filedlg.h>

namespace {

// The path less its trailing blanks and dots, as a name typed with a dot but no extension ends.
std::string WithoutTrailingDots(std::string path)
{
  while (!path.empty() && (path.back() == ' ' || path.back() == '.'))
    path.pop_back();
  return path;
}

// The folder and name joined as the dialog shows them.
std::string JoinedPath(const ExportFileChoice& choice)
{
  if (choice.folder.empty())
    return choice.name;
  return (std::filesystem::path(choice.folder) / choice.name).string();
}

}  // namespace

CDlgImageExport::CDlgImageExport(std::vector<std::string> patterns, const CISImageEx& picture)
    : m_patterns(std::move(patterns)), m_picture(picture)
{}

// "*.jpg" gives "jpg". A number outside the list, or a pattern of only stars and dots such as
// "*.*", gives an empty text, which the callers take as no extension being required.
std::string CDlgImageExport::ExtensionOf(int filterIndex) const
{
  if (filterIndex < 1 || filterIndex > static_cast<int>(m_patterns.size()))
    return {};
  const std::string& pattern = m_patterns[static_cast<std::size_t>(filterIndex) - 1];
  const std::size_t start = pattern.find_first_not_of("*.");
  return start == std::string::npos ? std::string() : pattern.substr(start);
}

std::string CDlgImageExport::OnTypeChange(const std::string& name, int filterIndex) const
{
  // A non-empty extension also proves that the number lies within the list, which the index below
  // relies on.
  if (name.empty() || ExtensionOf(filterIndex).empty())
    return name;
  return ExportNameForFilter(name, m_patterns[static_cast<std::size_t>(filterIndex) - 1]);
}

// The path is completed in place, so the caller sees the name that was really tried even when the
// save fails.
bool CDlgImageExport::OnFileNameOK(std::string& path, int filterIndex, std::string& message) const
{
  message.clear();
  const std::string required = ExtensionOf(filterIndex);
  // With "jpg" required, "photo.JPG" stays as it is, and "photo." becomes "photo.jpg" because its
  // trailing dot goes first.
  if (!required.empty() && !TextUtil::EqualsNoCase(kResourcePath(path).GetExtension(), required))
    path = WithoutTrailingDots(path) + "." + required;
  // The type is read from the completed path, so a filter without an extension leaves the choice
  // to what the user typed.
  const int type = CISImageEx::GetFileTypeFromExtension(path);
  if (type == 0) {
    message = LoadResString(kUnsupportedFormat);
    return false;
  }
  if (m_picture.SaveFile(path, type) == 0)
    return true;
  CheckFileWritable(path, message);
  return false;
}

// The choice is a copy: it carries the name from one round to the next, and the caller's own stays
// unchanged. An empty window function ends the loop at once with false.
bool CDlgImageExport::Run(const std::string& filter, ExportFileChoice choice, const ImageSaveWindow& window) const
{
  while (window && window(filter, choice)) {
    std::string path = JoinedPath(choice);
    std::string message;
    if (OnFileNameOK(path, choice.filterIndex, message))
      return true;
    if (!message.empty() && IsMessageDisplayOn())
      AfxMessageBox(message, MB_OK | MB_ICONERROR);
    // The dialog opens again on the name as it was completed.
    const std::filesystem::path completed(path);
    choice.folder = completed.parent_path().string();
    choice.name = completed.filename().string();
  }
  return false;
}

bool RunImageExportDialog(CISImageEx& picture, const std::string& filter, ExportFileChoice& choice)
{
  std::vector<std::string> patterns;
  // Without globals the list stays empty, so no extension is required and the typed one decides
  // the type.
  if (const kGlobals* globals = GetCurrentGlobals())
    for (const imageExportFilter& format : globals->GetImageExportFilters())
      patterns.push_back(format.pattern);
  const CDlgImageExport dialog(std::move(patterns), picture);
  // The toolkit's save dialog cannot rewrite the name while the type changes: the chosen type's
  // extension is applied when it returns.
  const ImageSaveWindow window = [&dialog](const std::string& shownFilter, ExportFileChoice& shown) {
    wxFileDialog files(nullptr, wxEmptyString, wxString::FromUTF8(shown.folder), wxString::FromUTF8(shown.name),
                       AnyCaseWildcard(wxString::FromUTF8(shownFilter)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The toolkit counts filters from 0, so 2 here selects its filter 1, and 1 is added again on
    // the way back. A choice of 0 leaves the toolkit's default filter.
    if (shown.filterIndex > 0)
      files.SetFilterIndex(shown.filterIndex - 1);
    if (files.ShowModal() != wxID_OK)
      return false;
    shown.filterIndex = files.GetFilterIndex() + 1;
    shown.folder = files.GetDirectory().ToStdString(wxConvUTF8);
    shown.name = dialog.OnTypeChange(files.GetFilename().ToStdString(wxConvUTF8), shown.filterIndex);
    return true;
  };
  return dialog.Run(filter, choice, window);
}
