#include "ui/dialogs/ProgressDialogInstall.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/seams/desktop/IProgressDialog.h"
#include "core/seams/desktop/ProgressRules.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "ui/dialogs/CProgressDlg.h"

#include <memory>
#include <utility>

namespace {
// Long steps that report only positions wait this long before they show their dialog.
constexpr DWORD kProgressDelay = 500;

std::unique_ptr<IProgressDialog> MakeShownProgress(UINT caption)
{
  auto dialog = std::make_unique<CProgressDlg>(caption);
  if (!dialog->Create())
    return nullptr;
  return dialog;
}

// A run of position reports under one caption: the dialog comes once the run is slow and goes when
// the run reaches its total or another caption begins.
class ProgressRun {
public:
  void Report(UINT caption, int position, int total)
  {
    if (!m_dialog || caption != m_caption) {
      m_caption = caption;
      m_dialog = std::make_unique<CProgressDlg>(ProgressTickNow(), kProgressDelay, caption);
    }
    if (position >= total) {
      m_dialog.reset();
      return;
    }
    if (m_dialog->HasWindow())
      m_dialog->SetPosition(position);
    else
      m_dialog->CreateIfSlow(position, total);
  }

private:
  UINT m_caption = 0;
  std::unique_ptr<CProgressDlg> m_dialog;
};

// The makers and progress entries, as types of their own so that the probe can tell them installed.
struct DrawingProgressMaker {
  // The dialog's owner is always the active top-level window, whichever drawing window asked.
  std::unique_ptr<IProgressDialog> operator()(IDrawingWindow*, UINT caption) const
  {
    return MakeShownProgress(caption);
  }
};

struct SaveProgressFeed {
  std::shared_ptr<ProgressRun> run = std::make_shared<ProgressRun>();
  void operator()(UINT title, int percent) const { run->Report(title, percent, 100); }
};

struct XmlLoadProgressFeed {
  std::shared_ptr<ProgressRun> run = std::make_shared<ProgressRun>();
  // 5454 "Importing...": a casebook read from XML.
  void operator()(int done, int total) const { run->Report(5454, done, total); }
};

using OwnerlessMaker = std::unique_ptr<IProgressDialog> (*)(UINT);

}  // namespace

void InstallProgressDialog()
{
  g_ownerlessProgressDialog.Exchange(OwnerlessProgressDialogMaker(&MakeShownProgress));

  DrawingDialogs dialogs = SetDrawingDialogs({});
  dialogs.progress = DrawingProgressMaker{};
  SetDrawingDialogs(std::move(dialogs));

  CasebookSaveServices save = GetCasebookSaveServices();
  save.progress = SaveProgressFeed{};
  SetCasebookSaveServices(std::move(save));

  SetXmlLoadProgress(XmlLoadProgressFeed{});
}

bool IsProgressDialogInstalled()
{
  const OwnerlessProgressDialogMaker ownerless = g_ownerlessProgressDialog.Get();
  const OwnerlessMaker* maker = ownerless.target<OwnerlessMaker>();
  return maker != nullptr && *maker == &MakeShownProgress &&
         GetDrawingDialogs().progress.target<DrawingProgressMaker>() != nullptr &&
         GetCasebookSaveServices().progress.target<SaveProgressFeed>() != nullptr &&
         GetXmlLoadProgress().target<XmlLoadProgressFeed>() != nullptr;
}
