/*
 * Answers the module's file prompts with a wxFileDialog. InstallFileDialog registers a callback
 * that turns each request into dialog arguments, with the filter text built by Wildcard and
 * widened by AnyCaseWildcard. After the user confirms, the callback completes the extension and
 * writes the path; on cancel the caller's path stays untouched.
 */
#include "core/ui/FileDialog.h"

#include "core/seams/desktop/FilePrompt.h"

#include <filesystem>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/window.h>

namespace {

// The pattern with each letter a bracket of its two cases.
wxString AnyCasePattern(const wxString& pattern)
{
  wxString any;
  for (const wxUniChar c : pattern) {
    const wxUniChar lower = wxTolower(c);
    const wxUniChar upper = wxToupper(c);
    // Digits, dots and stars have no second case and are copied as they are: "*.p7" becomes
    // "*.[pP]7".
    if (lower == upper)
      any += c;
    else
      any << '[' << lower << upper << ']';
  }
  return any;
}

// The toolkit's wildcard text: "name|pattern|name|pattern".
wxString Wildcard(const FilePromptRequest& request)
{
  wxString wildcard;
  for (const auto& [name, pattern] : request.filters) {
    if (!wildcard.empty())
      wildcard += "|";
    wildcard += wxString::FromUTF8(name) + "|" + wxString::FromUTF8(pattern);
  }
  return AnyCaseWildcard(wildcard);
}

// The pattern's extension with its dot (".pwdt" of "*.pwdt"); empty for "*.*" and "*".
std::string PatternExtension(const std::string& pattern)
{
  // Counts from the last dot of the whole pattern, so "*.jpg;*.png" gives ".png".
  const std::string extension = std::filesystem::path(pattern).extension().string();
  return extension == ".*" ? std::string() : extension;
}

}  // namespace

wxString AnyCaseWildcard(const wxString& wildcard)
{
  wxString trimmed = wildcard;
  while (trimmed.EndsWith("|"))
    trimmed.RemoveLast();
  // Names and patterns alternate; a text without a bar is a pattern alone.
  const wxArrayString parts = wxSplit(trimmed, '|', '\0');
  if (parts.size() == 1)
    return AnyCasePattern(trimmed);
  wxString any;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0)
      any += '|';
    // Odd places hold the patterns: of "Images|*.JPG", part 0 is copied and part 1 gets the
    // brackets.
    any += i % 2 == 1 ? AnyCasePattern(parts[i]) : parts[i];
  }
  return any;
}

void InstallFileDialog()
{
  SetFilePrompter([](const FilePromptRequest& request, std::string& path) {
    const long style = request.save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxWindow* owner = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    wxFileDialog dialog(owner, wxString::FromUTF8(request.title), wxString::FromUTF8(request.initialFolder),
                        wxString::FromUTF8(request.fileName), Wildcard(request), style);
    if (!request.filters.empty())
      dialog.SetFilterIndex(request.filterIndex);
    if (dialog.ShowModal() != wxID_OK)
      return false;
    std::filesystem::path chosen(std::string(dialog.GetPath().utf8_str()));
    const int index = dialog.GetFilterIndex();
    // The pattern comes from the request, not from the widened dialog text, so the extension holds
    // no brackets. An index outside the filters requires nothing.
    const std::string required = request.strictTypes && index >= 0 && index < static_cast<int>(request.filters.size())
                                     ? PatternExtension(request.filters[static_cast<std::size_t>(index)].second)
                                     : std::string();
    // The required extension is added after an existing one, not put in its place: with ".pwdt",
    // "plan.txt" becomes "plan.txt.pwdt".
    if (!required.empty() && chosen.extension() != required)
      chosen += required;
    else if (!chosen.has_extension() && !request.defaultExtension.empty())
      chosen += "." + request.defaultExtension;
    path = chosen.string();
    return true;
  });
}
