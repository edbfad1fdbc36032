#pragma once
// The evidence view's print preview guard: a preview needs an installed printer.

namespace evidence_view {

// Whether a default printer can be reached; without one, string 5047 ("Before you can print, you need
// to install a printer. ...") is shown while messages are shown, and the preview must not open.
bool Qry_PrinterForPreview();

}  // namespace evidence_view
