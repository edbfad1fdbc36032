#include "ui/printing/PrintingInstall.h"

#include "control/ui/views/CCasebookViewCommon.h"
#include "control/ui/views/PrintDialogCustom.h"
#include "control/ui/views/kPrintContext.h"
#include "ui/printing/CasebookPrintDialog.h"

#include <memory>
#include <wx/app.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

namespace printing_install {
namespace {

// The dialog over a job, standing over the printing view's frame; as a type of its own so that the
// probe can tell it installed. Off the toolkit's main thread no dialog can show.
struct PageDialogMaker {
  std::unique_ptr<IPrintDialogCustom> operator()(kPrintContext& context) const
  {
    if (wxTheApp == nullptr || !wxIsMainThread())
      return nullptr;
    wxWindow* parent = context.view ? wxGetTopLevelParent(context.view) : nullptr;
    return std::make_unique<CasebookPrintDialog>(context, parent);
  }
};

}  // namespace
}  // namespace printing_install

void InstallPrintingWindows()
{
  InstallPrintDialogMaker(printing_install::PageDialogMaker{});
}

bool IsPrintingWindowsInstalled()
{
  return GetPrintDialogMaker().target<printing_install::PageDialogMaker>() != nullptr;
}
