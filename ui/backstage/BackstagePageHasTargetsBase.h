#pragma once
// A backstage page that lists its targets on the left and shows, right of a thin grey line, the
// chosen target's name and one sub-dialog for it. Derived pages fill the list (at their
// initialisation, and on every activation when their targets depend on the document), make their
// sub-dialogs and show what belongs to the chosen target in OnTargetChanged.

#include "ui/backstage/BackstageLabel.h"
#include "ui/backstage/BackstageListBox.h"
#include "ui/backstage/BackstagePageBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BackstagePageSubDialog;
class ICasebookDocTemplate;

class BackstagePageHasTargetsBase : public BackstagePageBase {
public:
  // The application's file name prompt: the name in and out, the title string, the dialog flags, the
  // open flag and the document template.
  using FileNamePrompt = std::function<bool(std::string& fileName, UINT titleId, DWORD flags, bool openDialog,
                                            ICasebookDocTemplate* docTemplate)>;
  // The prompt's flag asking that the chosen file exists.
  static constexpr DWORD kFileMustExist = 0x1000;
  // The layout's name of the target list (the number with a prefix: the toolkit takes numbers below 32767 only).
  static constexpr char kTargetListName[] = "list-40586";

  explicit BackstagePageHasTargetsBase(UINT templateId);
  ~BackstagePageHasTargetsBase() override;

  BackstageListBox* GetTargetList() const { return m_targetList; }
  // The labels and the line, null until InitializePage made them.
  BackstageTitleLabel* GetTitleLabel() const { return m_titleLabel; }
  BackstageSubTitleLabel* GetSubTitleLabel() const { return m_subTitleLabel; }
  BackstageVerticalLine* GetSeparatorLine() const { return m_separatorLine; }
  const std::vector<BackstagePageSubDialog*>& GetSubDialogs() const { return m_subDialogs; }

  // Refills the list (nonzero when it did), selects the first target and shows it; otherwise the base
  // activation.
  bool OnSetActive() override;

  // Places the title, line, sub-title and sub-dialogs against the list; 0 when the list has no window.
  virtual int RecalcLayout();
  virtual int OnTargetSelChange();
  // Refills the list for the current document; nonzero when it did. The base does nothing.
  virtual int PopulateTargets() { return 0; }
  // Frees every target and entry and empties the list; false when the list was empty.
  virtual bool ClearTargets();
  // Shows what belongs to the chosen entry. The base does nothing.
  virtual void OnTargetChanged(BackstageListBoxItem&) {}
  virtual void PositionSubDialogs(int x, int y);
  // Shows `dialog` with the focus and hides the other sub-dialogs.
  virtual void ShowSubDialog(BackstagePageSubDialog* dialog);
  virtual bool PromptFileName(std::string& fileName, bool openDialog);

  // Tests record the prompt; the application's document manager answers otherwise.
  void SetFileNamePrompt(FileNamePrompt prompt) { m_prompt = std::move(prompt); }

protected:
  // Makes the labels and the line and copies the non-null items into the list, then shows the first;
  // false, with the list left empty, when a label or the line cannot be made.
  bool InitializePage(const std::string& title, const std::string& subTitle,
                      const std::vector<const BackstageListBoxItem*>& items);
  // Creates the sub-dialog from its layout as the page's child and registers it: the page's window
  // owns it from then on. Null, logged, when it cannot be made; a dialog that has a window already is
  // handed back as it is.
  BackstagePageSubDialog* InitializeSubDialog(std::unique_ptr<BackstagePageSubDialog> dialog, UINT templateId);
  // Tests measure the labels with fixed metrics; set before InitializePage.
public:
  void SetLabelTextMeasurer(std::shared_ptr<TextMeasurer> measurer) { m_labelMeasurer = std::move(measurer); }

protected:
  void RecalcLayoutFromClient() { RecalcLayout(); }
  // Puts the target list in place of the layout's placeholder (or at its rectangle when the layout
  // has none); false when the list cannot be made.
  bool OnInitPage() override;

private:
  void OnSize(wxSizeEvent& event);
  template <class Label>
  bool MakeLabel(Label*& label, const std::string& text);

  // Children of the page window, which destroys them.
  BackstageTitleLabel* m_titleLabel = nullptr;
  BackstageSubTitleLabel* m_subTitleLabel = nullptr;
  BackstageListBox* m_targetList = nullptr;
  BackstageVerticalLine* m_separatorLine = nullptr;
  std::shared_ptr<TextMeasurer> m_labelMeasurer;
  std::vector<BackstagePageSubDialog*> m_subDialogs;
  FileNamePrompt m_prompt;
};
