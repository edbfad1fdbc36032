#pragma once
// The "Import" page (layout 1073) of the station line's sheet: "Import LTI Raw File" (33133) reads
// the points of a raw file of an LTI laser instrument into the line in place of its points and
// shows them on the "Measurement Points" page.

#include <cstdint>
#include <functional>
#include <string>
#include <wx/panel.h>

class CPgStationLinePoints;
class wxCommandEvent;

class CPgStationLineImport : public wxPanel {
public:
  static constexpr std::uint32_t kLayout = 1073;
  // The button 33133, named "command-33133" in the layout: window identifiers stay below 0x7FFF.
  static constexpr char kImportButton[] = "command-33133";
  // Asks for the file to read; empty when the user cancels.
  using FileChooser = std::function<std::string(wxWindow& parent, const std::string& filter)>;

  // With the points page, which works on the same line; the toolkit's open-file dialog unless
  // another chooser is given.
  explicit CPgStationLineImport(CPgStationLinePoints& points, FileChooser chooser = {});

  bool Create(wxWindow* parent);
  // The import of the file: on success the points page shows the new points and "Import Complete"
  // is shown; on failure the import's error text, the line keeping its points.
  void ImportFrom(const std::string& path);

private:
  void OnImportRawFile(wxCommandEvent& event);

  CPgStationLinePoints& m_points;
  FileChooser m_chooser;
};

// A filter of the form "Name|*.ext|…||" in the toolkit's form: the closing bars dropped.
std::string WxFileFilter(const std::string& filter);
