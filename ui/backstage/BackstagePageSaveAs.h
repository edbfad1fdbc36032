#pragma once
// The backstage's Save As page: its one target, "Computer", shows the recent folders, the Documents
// folder and a Browse button; choosing one asks for a file name there and stores a copy of the open
// casebook under it, then closes the backstage.

#include "core/base/kResult.h"
#include "ui/backstage/BackstagePageHasTargetsBase.h"

#include <functional>
#include <string>

class BackstagePageComputerDlg;
class CCasebookDoc;

// What the save reaches outside the page; the application's by default, fakes in tests.
struct SaveAsServices {
  // The frame's casebook; null when there is none.
  std::function<CCasebookDoc*()> activeDocument;
  // Writes a copy of the casebook with its zeruriz master, replacing the file; the document's path
  // and modified flag stay.
  std::function<kResult(CCasebookDoc& document, const std::string& path)> write;
  // The file at the path (its name completed with the casebook extension) exists: true to replace it.
  std::function<bool(const std::string& path)> askReplace;
  // Shows a failure's message.
  std::function<void(const std::string& text)> showMessage;
  // The frame shows the document's title again.
  std::function<void()> refreshTitle;
};

class BackstagePageSaveAs : public BackstagePageHasTargetsBase {
public:
  static constexpr unsigned kTemplateId = 805;

  BackstagePageSaveAs();

  void SetServices(SaveAsServices services) { m_services = std::move(services); }
  BackstagePageComputerDlg* GetComputerDialog() const { return m_computer; }

  bool OnSetActive() override;
  void OnTargetChanged(BackstageListBoxItem& item) override;
  // Asks for the file name and stores the casebook there; the folder reaches the prompt through the
  // profile, not through here.
  void DoSaveDocument();

protected:
  bool OnInitPage() override;

private:
  SaveAsServices m_services;
  BackstagePageComputerDlg* m_computer = nullptr;
};
