#pragma once
// The "Export" page (layout 1072) of the station line's sheet: "Copy to Clipboard" (57634) puts the
// measurements on the clipboard as text, SYLK and RTF at once, and "View as Document" (4829) opens
// them as an RTF document with the user's program. The text 4250 names the product.

#include <cstdint>
#include <wx/panel.h>

class kDgmScale;
class kStationLn;
class wxCommandEvent;

class CPgStationLineExport : public wxPanel {
public:
  static constexpr std::uint32_t kLayout = 1072;
  // The button 57634, named "command-57634" in the layout: window identifiers stay below 0x7FFF.
  static constexpr char kCopyButton[] = "command-57634";
  static constexpr int kViewButton = 4829;
  static constexpr int kDocumentText = 4250;

  CPgStationLineExport(kStationLn& line, const kDgmScale& scale, bool metric);

  bool Create(wxWindow* parent);

private:
  void OnCopyToClipboard(wxCommandEvent& event);
  void OnViewAsDocument(wxCommandEvent& event);

  kStationLn& m_line;
  const kDgmScale& m_scale;
  bool m_metric;
};
