/*
 * Saves the open casebook under a new name from a page whose single target is the computer.
 * Choosing a folder or pressing Browse in the sub-dialog both lead to DoSaveDocument, which asks
 * for a name, checks for an existing file, writes, and only then retitles the document and closes
 * the backstage. Everything it touches outside the page, except the name prompt and the closing,
 * goes through m_services, which the constructor fills with the application's own functions.
 */
#include "ui/backstage/BackstagePageSaveAs.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/ui/frame/CFrameCommon.h"
#include "core/base/Log.h"
#include "core/documents/CDocManagerEx.h"
#include "core/files/FileUtil.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "ui/backstage/BackstagePageComputerDlg.h"

#include <filesystem>
#include <wx/toplevel.h>

namespace {

constexpr UINT kStrComputer = 40531;
constexpr UINT kStrSaveAsTitle = 40532;
constexpr UINT kStrComputerChosen = 40533;
constexpr UINT kStrReplaceFile = 6361;
constexpr UINT kIconComputer = 165;
// The value that marks the "Computer" target.
constexpr int kComputerValue = 1;

// The frame the page is shown in, when it is the editor's.
CFrameCommon* FrameOf(wxWindow& page)
{
  return dynamic_cast<CFrameCommon*>(wxGetTopLevelParent(&page));
}

}  // namespace

BackstagePageSaveAs::BackstagePageSaveAs() : BackstagePageHasTargetsBase(kTemplateId)
{
  // Looked up at each call, not once: when the constructor runs, the page has no window and so no
  // frame yet.
  m_services.activeDocument = [this]() -> CCasebookDoc* {
    CFrameCommon* frame = FrameOf(*this);
    return frame ? frame->GetDocument() : nullptr;
  };
  m_services.write = [](CCasebookDoc& document, const std::string& path) {
    return StoreCasebookToFile(document, path, true, true);
  };
  m_services.askReplace = [](const std::string& path) {
    std::string text = LoadResString(kStrReplaceFile);
    // Only the first "%1" is replaced by the path. A text without the mark is shown as it stands.
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
      text.replace(at, 2, path);
    return AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  };
  m_services.showMessage = [](const std::string& text) { AfxMessageBox(text, MB_OK); };
  m_services.refreshTitle = [this] {
    if (CFrameCommon* frame = FrameOf(*this))
      frame->OnUpdateFrameTitle();
  };
}

bool BackstagePageSaveAs::OnInitPage()
{
  if (!BackstagePageHasTargetsBase::OnInitPage())
    return false;
  const BackstageListBoxItemLarge computer(kIconComputer, LoadResString(kStrComputer), nullptr, kComputerValue);
  m_computer = static_cast<BackstagePageComputerDlg*>(
      InitializeSubDialog(std::make_unique<BackstagePageComputerDlg>(), BackstagePageComputerDlg::kTemplateId));
  // The two callbacks do the same thing; the folder argument is ignored because the prompt finds
  // the folder through the profile.
  if (m_computer) {
    m_computer->folderChosen = [this](const std::string&) { DoSaveDocument(); };
    m_computer->browseChosen = [this] { DoSaveDocument(); };
  }
  return InitializePage(LoadResString(kStrSaveAsTitle), LoadResString(kStrComputer), {&computer});
}

bool BackstagePageSaveAs::OnSetActive()
{
  // The list is filled again at every activation, so folders used since the last visit show up.
  if (m_computer)
    m_computer->PopulateFolders();
  return BackstagePageHasTargetsBase::OnSetActive();
}

void BackstagePageSaveAs::OnTargetChanged(BackstageListBoxItem& item)
{
  if (item.GetValue() != kComputerValue)
    return;
  if (GetSubTitleLabel())
    GetSubTitleLabel()->SetText(LoadResString(kStrComputerChosen));
  if (m_computer)
    m_computer->PopulateFolders();
  ShowSubDialog(m_computer);
}

void BackstagePageSaveAs::DoSaveDocument()
{
  // This service and refreshTitle may be left empty. The write, askReplace and showMessage
  // services are called without a check, so a replacement set must supply them.
  CCasebookDoc* document = m_services.activeDocument ? m_services.activeDocument() : nullptr;
  if (!document)
    return;
  // The suggestion may fail (missing essential values, told to the user); the save goes on.
  std::string name;
  document->Qry_CasebookName(name);
  if (PromptFileName(name, false)) {
    // The prompt checked the name typed; a completed name is another file, checked here.
    const std::string path = CDocManagerEx::WithCasebookExtension(name);
    // If the typed name already ends in the casebook extension, path equals name and no second
    // question is asked. If the extension was added, the completed path may hit a file the prompt
    // never saw, so it is tested, and the user is asked only when it exists.
    const bool declined = path != name && std::filesystem::exists(path) && !m_services.askReplace(path);
    if (!declined) {
      const kResult result = m_services.write(*document, path);
      if (result.m_ok) {
        // The title names the new file only once it exists.
        document->SetTitle(FileUtil::GetFileStem(path));
        CloseBackstage();
      } else {
        // On failure the backstage stays open and the title is unchanged. The message depends on
        // the display setting, the log entry does not.
        if (IsMessageDisplayOn())
          m_services.showMessage(result.m_msgText);
        QLOG(kLogError) << "Failed to save document to '" << path << "'" << result.m_msgText;
      }
    }
  }
  // Reached after a cancelled prompt, a declined replacement and a failed write too; only a
  // missing document skips it.
  if (m_services.refreshTitle)
    m_services.refreshTitle();
}
