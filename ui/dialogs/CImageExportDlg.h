#pragma once
// "Image Export Options" of raster exports: bitmap width, height and margins as sizes with units, the
// pixels per inch, the colour palette and compression. The dialog edits text only; it closes with OK
// only when the sizes parse, the area inside the margins is at least one inch each way and the pixels
// per inch lie between 25 and 1200. Otherwise it names the fault (while messages are on) and puts the
// focus on the field to correct.

#include "ui/dialogs/ImageExportCheck.h"

#include <cstdint>
#include <string>
#include <vector>
#include <wx/dialog.h>

class wxCommandEvent;
struct ExportOptionTexts;
struct imageColorBits;

class CImageExportDlg : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 1091;
  static constexpr int kPaletteChoice = 4176;
  static constexpr int kCompressCheck = 4177;
  static constexpr int kHeightEdit = 4178;
  static constexpr int kMarginsEdit = 4179;
  static constexpr int kPixelsPerInchCombo = 4180;
  static constexpr int kWidthEdit = 4181;

  // Loads the layout over the parent, lists the palette names in order and shows the members; false
  // when the layout or one of its fields is missing.
  bool Create(wxWindow* parent);
  // What OK does: the fields read into the members and checked; on a refusal its message (while
  // messages are on) and the focus on the field. The verdict says which.
  image_export_check::Verdict Accept();

  std::vector<std::string> paletteNames;
  std::string palette;
  std::string height;
  std::string margins;
  std::string width;
  std::string pixelsPerInch;
  bool compress = false;

private:
  void ReadFields();
  wxWindow* FieldWindow(image_export_check::Field field);
  void OnOk(wxCommandEvent& event);
};

// Runs the dialog modally over the owner (a toolkit window, or null) with its fields from the texts
// and its palettes; true with the texts as left on OK.
bool RunImageExportDialog(void* owner, ExportOptionTexts& texts, const std::vector<imageColorBits>& palettes);
