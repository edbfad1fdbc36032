#pragma once
// "Add Attachments": a folder tree beside the thumbnail list, the kind filter, the thumbnail switch
// and the remembered folder; OK attaches the selected files to the casebook. Folders whose path names
// a camera ("Camera") switch the dialog to its camera arrangement.

#include "images/ui/lists/AttachmentsAddController.h"

#include <memory>
#include <wx/dialog.h>

class CShellListCtrlThumbs;
class CShellTreeCtrlThumbs;
class MessageEvent;
class wxListEvent;

class CDlgAttachmentsAdd : public wxDialog {
public:
  // Control ids.
  enum : int {
    kTree = 6302,
    kList = 6301,
    kRemember = 4957,
    kFilesGroup = 5002,
    kThumbnailView = 5035,
    kCapture = 4981,
    kAddToRoll = 4982,
    kAttachImage = 4983,
    kAttachRoll = 4984,
    kSelectAll = 5000,
    kSelectNone = 5001,
    kShowGroup = 5004,
    kImages = 5034,
    kPdf = 5030,
    kAudio = 5031,
    kVideo = 5032,
  };

  // `root` is the folder the tree starts at (the desktop's by default).
  CDlgAttachmentsAdd(wxWindow* parent, IAttachmentsTarget& target, const std::string& root = DesktopFolderPath());
  ~CDlgAttachmentsAdd() override;

  CShellTreeCtrlThumbs& Tree() { return *m_tree; }
  CShellListCtrlThumbs& List() { return *m_list; }
  AttachmentsAddController& Controller() { return *m_controller; }
  // OK: attaches the selection and closes with wxID_OK.
  void Accept();

private:
  void BuildControls(const std::string& root);
  void LayOut(const wxSize& size);
  // Widens the "Show" group where the layout left it narrower than its kind boxes.
  void KeepKindBoxesFramed();
  // The width of the "Show" group that frames its kind boxes with the room the first has on the left.
  int FramingWidth() const;
  // The smallest client size at which every button and box keeps its best size inside its group and
  // the tree and the list their best heights: the design's, less the room the stretching controls can
  // give up. Measured on the controls as built.
  wxSize MinimumClientSize() const;
  void OnSize(wxSizeEvent& event);
  void OnMessage(MessageEvent& event);
  void OnKindChanged(wxCommandEvent& event);
  void OnSelectAll(bool select);
  void OnColumnClick(wxListEvent& event);
  AttachmentsAddController::Kinds CheckedKinds() const;
  bool IsChecked(int id) const;

  IAttachmentsTarget& m_target;
  CShellTreeCtrlThumbs* m_tree = nullptr;
  CShellListCtrlThumbs* m_list = nullptr;
  std::unique_ptr<IFolderTree> m_folders;
  std::unique_ptr<IAttachmentFileList> m_files;
  std::unique_ptr<AttachmentsAddController> m_controller;
  wxString m_groupCaption;
  wxSize m_lastClient;
  bool m_ready = false;
};
