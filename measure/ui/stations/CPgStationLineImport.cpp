/*
 * Asks for a raw file and replaces the line's points with its contents. A press runs the chooser
 * and, given a path, ImportFrom, which reads the file through the points page's rules object and
 * then reloads that page. The points page must already be created when an import runs, since
 * Reload uses its grid and field.
 */
#include "measure/ui/stations/CPgStationLineImport.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/language/LoadResString.h"
#include "core/ui/FileDialog.h"
#include "measure/ui/stations/CPgStationLinePoints.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/xrc/xmlres.h>

namespace {
constexpr UINT kRawFileFilter = 5568;  // "LTI Raw Files (*.raw)|*.raw|All files (*.*)|*.*||"
constexpr UINT kImportComplete = 5911;

std::string AskForRawFile(wxWindow& parent, const std::string& filter)
{
  wxFileDialog dialog(&parent, wxFileSelectorPromptStr, wxString(), wxString(),
                      AnyCaseWildcard(wxString::FromUTF8(filter)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  return dialog.ShowModal() == wxID_OK ? dialog.GetPath().utf8_string() : std::string();
}
}  // namespace

std::string WxFileFilter(const std::string& filter)
{
  std::string converted = filter;
  // However many closing bars there are, they go: "A|*.a||" becomes "A|*.a". The empty test keeps
  // back() off an empty string when the filter is nothing but bars.
  while (!converted.empty() && converted.back() == '|')
    converted.pop_back();
  return converted;
}

// An empty chooser is replaced here because calling an empty std::function throws.
CPgStationLineImport::CPgStationLineImport(CPgStationLinePoints& points, FileChooser chooser)
    : m_points(points), m_chooser(chooser ? std::move(chooser) : FileChooser(&AskForRawFile))
{}

bool CPgStationLineImport::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout) || FindWindow(wxXmlResource::GetXRCID(kImportButton)) == nullptr)
    return false;
  Bind(wxEVT_BUTTON, &CPgStationLineImport::OnImportRawFile, this, wxXmlResource::GetXRCID(kImportButton));
  return true;
}

void CPgStationLineImport::OnImportRawFile(wxCommandEvent&)
{
  const std::string path = m_chooser(*this, WxFileFilter(LoadResString(kRawFileFilter)));
  if (!path.empty())
    ImportFrom(path);
}

void CPgStationLineImport::ImportFrom(const std::string& path)
{
  std::string error;
  CAppCommon* app = GetAppCommon();
  // A failed import returns before Reload, so the grid window is not rebuilt; a message appears
  // only when there is both an error text and an app object.
  if (!m_points.Page().ImportRawFile(path, error)) {
    if (app != nullptr && !error.empty())
      app->ShowMessage(error, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Reloading comes before the message, so the new points already show while the box is up.
  m_points.Reload();
  if (app != nullptr)
    app->ShowMessageId(kImportComplete, MB_OK | MB_ICONINFORMATION);
}
