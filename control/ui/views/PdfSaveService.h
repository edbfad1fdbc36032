#pragma once
// The writing of a print job's pages into a PDF file, which the PDF output installs at start-up.

#include "afx/WinTypes.h"

#include <functional>
#include <string>

class kPrintContext;

// Writes the job's pages to `target` (asked for when empty), with progress shown and the file opened
// afterwards as asked; false with the reason when nothing was written.
using PdfSaver = std::function<BOOL(kPrintContext& context, const std::string& target, bool showProgress,
                                    bool openAfterwards, std::string& reason)>;
// Installs the saver and returns the one it replaces.
PdfSaver InstallPdfSaver(PdfSaver saver);
PdfSaver GetPdfSaver();
