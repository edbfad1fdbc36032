#pragma once
// The backstage's Export page: the current document's export targets, rebuilt each time the tab is
// shown; the chosen target's Export button sends its command to the frame, where the active view
// carries it out.

#include "ui/backstage/BackstagePageHasTargetsBase.h"
#include "ui/backstage/ExportTargets.h"

#include <functional>

class BackstagePageSimpleCommandSubDialog;
class CCasebookDoc;

class BackstagePageExport : public BackstagePageHasTargetsBase {
public:
  static constexpr unsigned kTemplateId = 807;

  BackstagePageExport();

  // The frame's document (tests give their own); null when there is none.
  void SetDocumentSource(std::function<CCasebookDoc*()> source) { m_document = std::move(source); }
  BackstagePageSimpleCommandSubDialog* GetCommandDialog() const { return m_commandDialog; }

  int PopulateTargets() override;
  void OnTargetChanged(BackstageListBoxItem& item) override;

protected:
  bool OnInitPage() override;

private:
  // Adds the target at the position, with the desktop's icon of its files when it uses one.
  bool InsertListBoxItem(const BackstageExportTarget& target, int position);

  std::function<CCasebookDoc*()> m_document;
  BackstagePageSimpleCommandSubDialog* m_commandDialog = nullptr;
};
