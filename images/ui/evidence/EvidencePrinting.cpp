#include "images/ui/evidence/EvidencePrinting.h"

#include "afx/MessageBox.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"

namespace evidence_view {

namespace {

constexpr UINT kNoPrinterString = 5047;

}  // namespace

bool Qry_PrinterForPreview()
{
  // The context only proves a printer is there; the preview makes its own.
  if (CreateDefaultPrinterDC())
    return true;
  if (IsMessageDisplayOn())
    AfxMessageBox(LoadResString(kNoPrinterString), MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace evidence_view
