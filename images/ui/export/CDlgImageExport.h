#pragma once
// The save dialog of an image shape's edited export: it keeps the picture to write, follows a change
// of the file type with the name's extension and, when the user confirms a name, completes it with
// the chosen type's extension and writes the picture itself; a name of no known image type or a
// write that fails shows its message and the dialog opens again on the corrected name.

#include "images/shape/kImage.h"

#include <string>
#include <vector>

class CISImageEx;

class CDlgImageExport {
public:
  // "Supported image formats are: ..."
  static constexpr UINT kUnsupportedFormat = 6793;

  // The patterns ("*.jpg") of the filter's entries in order; the picture is not owned.
  CDlgImageExport(std::vector<std::string> patterns, const CISImageEx& picture);

  // The file type changed to entry `filterIndex` (1-based): the name with that type's extension; the
  // name as it was for an empty name or an index outside the list.
  std::string OnTypeChange(const std::string& name, int filterIndex) const;
  // The user confirmed `path` with entry `filterIndex`: the path completed with the entry's extension
  // when its own differs (any case), then the picture written in the path's type. False, with the
  // message (6793, or 7040 to 7042 by the reason the file cannot be written), keeps the dialog open.
  bool OnFileNameOK(std::string& path, int filterIndex, std::string& message) const;

  // Shows the window from the choice until a confirmed name was written (true) or the user cancels
  // (false); each refusal shows its message (while messages are shown) and opens it again.
  bool Run(const std::string& filter, ExportFileChoice choice, const ImageSaveWindow& window) const;

private:
  // The extension of entry `filterIndex` without "*."; empty outside the list.
  std::string ExtensionOf(int filterIndex) const;

  std::vector<std::string> m_patterns;
  const CISImageEx& m_picture;
};

// The image export dialog for kImage::ExportEdited: the application's image types, the toolkit's
// save dialog.
bool RunImageExportDialog(CISImageEx& picture, const std::string& filter, ExportFileChoice& choice);
