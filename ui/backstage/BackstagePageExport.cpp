/*
 * Lists the current document's export targets and shows the chosen one in a command sub-dialog.
 * Activation runs PopulateTargets, which asks the document source, builds the targets and appends
 * each through InsertListBoxItem; a selection then reaches OnTargetChanged. One sub-dialog serves
 * all the targets, so each selection rewrites its description, icon and command. The target
 * records belong to the list's entries once these are added.
 */
#include "ui/backstage/BackstagePageExport.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/export/CCustomExportSettings.h"
#include "control/ui/frame/CFrameCommon.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/FileTypeProvider.h"
#include "ui/backstage/BackstagePageSubDialog.h"
#include "ui/controls/OwnerDrawnButton.h"

#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

namespace {

constexpr UINT kStrExportTitle = 40539;
constexpr UINT kStrExportButton = 40543;
constexpr UINT kStrExportButtonTip = 40544;
constexpr UINT kStrNoExportTargets = 40553;
constexpr UINT kSubDialogTemplate = 177;
constexpr int kFileIconSize = 32;

// The icon as the toolkit's bitmap, its transparent parts white.
wxBitmap ToBitmap(const IconImage& icon)
{
  wxImage image(icon.Width(), icon.Height());
  for (int y = 0; y < icon.Height(); ++y)
    for (int x = 0; x < icon.Width(); ++x) {
      // A nonzero mask pixel means transparent; an icon without a valid mask keeps its own colour
      // everywhere.
      const bool clear = icon.mask.IsValid() && icon.mask.GetPixel(x, y) != 0;
      const COLORREF colour = clear ? 0xFFFFFF : icon.color.GetPixel(x, y);
      image.SetRGB(x, y, GetRValue(colour), GetGValue(colour), GetBValue(colour));
    }
  return wxBitmap(image);
}

std::vector<ExportDefinition> DefinitionsOf(CCasebookDoc& document)
{
  std::vector<std::shared_ptr<CCustomExportSettings>> settings;
  document.GetCustomExportSettings(settings);
  std::vector<ExportDefinition> definitions;
  // Null settings are skipped, so the result can be shorter than the document's list.
  for (const auto& each : settings)
    if (each)
      definitions.push_back({each->PromptType, each->MenuText, each->SaveAsDescription, each->SaveAsExtension});
  return definitions;
}

}  // namespace

BackstagePageExport::BackstagePageExport() : BackstagePageHasTargetsBase(kTemplateId)
{
  // The frame is looked up on each call, not stored, so every activation sees the document the
  // frame has at that moment. A top-level window of another class gives null, which
  // PopulateTargets treats as no document.
  m_document = [this]() -> CCasebookDoc* {
    auto* frame = dynamic_cast<CFrameCommon*>(wxGetTopLevelParent(this));
    return frame ? frame->GetDocument() : nullptr;
  };
}

bool BackstagePageExport::OnInitPage()
{
  if (!BackstagePageHasTargetsBase::OnInitPage())
    return false;
  GetTargetList()->SetEmptyText(LoadResString(kStrNoExportTargets));
  // The cast holds because InitializeSubDialog returns either the very object it was given or
  // null.
  m_commandDialog = static_cast<BackstagePageSimpleCommandSubDialog*>(
      InitializeSubDialog(std::make_unique<BackstagePageSimpleCommandSubDialog>(), kSubDialogTemplate));
  if (m_commandDialog && m_commandDialog->GetCommandButton()) {
    m_commandDialog->GetCommandButton()->SetLabel(wxString::FromUTF8(LoadResString(kStrExportButton)));
    m_commandDialog->GetCommandButton()->SetToolTip(wxString::FromUTF8(LoadResString(kStrExportButtonTip)));
  }
  // No items are passed: the targets depend on the document and come with PopulateTargets at
  // activation.
  return InitializePage(LoadResString(kStrExportTitle), {}, {});
}

// The result tells OnSetActive whether to select the first target, not whether entries were added:
// a document of another type can fill the list and still give 0.
int BackstagePageExport::PopulateTargets()
{
  ClearTargets();
  CCasebookDoc* document = m_document ? m_document() : nullptr;
  if (!document)
    return 0;
  const int docType = document->GetDocType();
  const std::vector<ExportDefinition> definitions =
      docType == CCasebookDoc::kDocTypeCasebook ? DefinitionsOf(*document) : std::vector<ExportDefinition>();
  for (const BackstageExportTarget& target :
       ExportTargetsFor(docType, definitions, document->Qry_ZerurizText(CCasebookDoc::kPropFsMasterFile),
                        document->Qry_ZerurizText(CCasebookDoc::kPropFsDescription)))
    InsertListBoxItem(target, -1);
  // Only a casebook's page starts with a target chosen.
  return docType == CCasebookDoc::kDocTypeCasebook ? 1 : 0;
}

bool BackstagePageExport::InsertListBoxItem(const BackstageExportTarget& target, int position)
{
  // The item carries only a bare pointer to this copy, so the unique_ptr keeps it until the list
  // has accepted the entry. On failure the early return frees it.
  auto copy = std::make_unique<BackstageExportTarget>(target);
  std::optional<IconImage> icon;
  // The dot is added here: an extension "pdf" is looked up as ".pdf". A target without a file icon
  // leaves the optional empty.
  if (target.useFileIcon)
    icon = FileTypeIcon("." + target.fileExtension, kFileIconSize);
  const BackstageListBoxItemLarge item(target.iconId, target.title, copy.get(), 0, std::move(icon));
  if (!GetTargetList()->AddItem(item, position)) {
    QLOG(kLogWarning) << "Failed to add export target '" << target.title << "' to list box! Error: -1";
    return false;
  }
  // The list's entry owns the record now.
  copy.release();
  return true;
}

void BackstagePageExport::OnTargetChanged(BackstageListBoxItem& item)
{
  // An entry whose record is missing or of another type is ignored, and the sub-dialog keeps what
  // it showed.
  const auto* target = dynamic_cast<const BackstageExportTarget*>(item.GetTarget());
  if (!target || !m_commandDialog)
    return;
  if (GetSubTitleLabel())
    GetSubTitleLabel()->SetText(target->title);
  if (wxStaticText* description = m_commandDialog->GetDescriptionText())
    description->SetLabel(wxString::FromUTF8(target->description));
  // A target that wants the file icon but whose entry has none falls back to its numbered icon.
  if (target->useFileIcon && item.IconHandle())
    m_commandDialog->SetIcon(wxBitmapBundle(ToBitmap(*item.IconHandle())));
  else
    m_commandDialog->SetIcon(target->iconId);
  // Set before the dialog is shown and takes the focus, so its button already stands for this
  // target.
  m_commandDialog->SetCommandId(target->Command());
  ShowSubDialog(m_commandDialog);
}
