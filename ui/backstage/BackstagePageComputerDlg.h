#pragma once
// The Save As page's "Computer" sub-dialog: the recent folders and the Documents folder in a backstage
// list, and a Browse button. Choosing a folder presets it for the file prompt and hands it to the
// page; Browse hands the page nothing, so the prompt opens in the default folder.

#include "ui/backstage/BackstagePageSubDialog.h"

#include <functional>
#include <string>
#include <vector>

class BackstageListBox;
class OwnerDrawnButton;

class BackstagePageComputerDlg : public BackstagePageSubDialog {
public:
  // The layout's names of the folder list and the Browse button (their numbers with a prefix).
  static constexpr char kFolderListName[] = "list-5120";
  static constexpr char kBrowseButtonName[] = "button-40588";
  static constexpr unsigned kTemplateId = 40534;

  // Set by the page before the sub-dialog is shown.
  std::function<void(const std::string& folder)> folderChosen;
  std::function<void()> browseChosen;

  // Where the recent folders come from (most recent first) and the Documents folder (empty: none);
  // the application's lists by default.
  void SetFolderSources(std::function<std::vector<std::string>()> recent, std::function<std::string()> documents);

  // Rebuilds the folder list.
  void PopulateFolders();
  // The selection change of the folder list: the chosen entry's folder preset and handed on, the
  // selection cleared.
  void OnFolderChosen();
  // Places the list and the button for the client height.
  void LayOut();

  BackstageListBox* GetFolderList() const { return m_folderList; }
  OwnerDrawnButton* GetBrowseButton() const { return m_browseButton; }

protected:
  bool OnInitSubDialog() override;

private:
  BackstageListBox* m_folderList = nullptr;
  OwnerDrawnButton* m_browseButton = nullptr;
  // The widths the layout gives the list and the button.
  int m_listWidth = 0;
  int m_buttonWidth = 0;
  std::function<std::vector<std::string>()> m_recent;
  std::function<std::string()> m_documents;
};
