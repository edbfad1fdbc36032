#pragma once
// The PDF output of the casebook views: a print job's pages written into one PDF file through our
// PDF engine, with the same print workbook, page list and renderer as printing.

#include "afx/WinTypes.h"

#include <string>

class kPrintContext;

// Writes the job's pages to `target`, or where the user chooses when it is empty; false with the
// reason in `failureText` when nothing was written.
BOOL SavePagesAsPdf(kPrintContext& context, const std::string& target, bool showProgress, bool openAfter,
                    std::string& failureText);
// Installs SavePagesAsPdf as the job's PDF saver.
void InstallPdfOutput();
// Whether it is the installed one.
bool IsPdfOutputInstalled();
