#pragma once
// The evidence view: the casebook view that shows one attachment of the open casebook at a time. Its
// metadata form sits in a form entry window along the top; below it a photograph's image page shows
// in a drawing window with the image tools beside it in the frame's tools pane, while any other
// attachment (video, audio, PDF, any file) shows the attachment tools there instead. It pastes a
// clipboard picture as a new attachment, saves the shown photograph as taken or annotated, opens or
// saves any other attachment's file, and opens a print preview only where a printer is installed.
//
// Messages (MessageEvents, or SendMessage): 1725 nothing; 1729 from the navigator (wParam 0 or 2 shows
// the attachment selected in the frame's navigator, 3 its context menu); 1746 nothing is
// shown any more; 1776 the attachment opens in its application; 1777 it is saved as a file; 1779 the
// photograph is saved, wParam 1 as taken (the save-as tool posts it to the drawing window, which
// passes it here).

#include "control/ui/views/CCasebookViewCommon.h"
#include "images/ui/evidence/EvidencePicture.h"
#include "images/ui/evidence/EvidenceShowing.h"

#include <memory>
#include <string>
#include <wx/weakref.h>

class IFrameNavigatorBar;
class MessageEvent;
class kAttachmentToolsHostDlg;
class kDrawingEditWnd;
class kWndFormEntry;
class kWrkBk;
class wxCommandEvent;
class wxKeyEvent;
class wxSizeEvent;
class wxUpdateUIEvent;
struct EvidenceViewRecord;

// What the view asks of the editor frame that holds it. A view without a frame shows only the kind
// of an attachment.
class IEvidenceFrame {
public:
  virtual ~IEvidenceFrame() = default;
  // The frame's record of its active evidence view; null when the frame keeps none.
  virtual EvidenceViewRecord* ViewRecord() = 0;
  // Whether the view is the frame's active one.
  virtual bool IsActiveView(const wxWindow& view) const = 0;
  // The window the tool hosts live in; null without one.
  virtual wxWindow* ToolsPane() const = 0;
  // The navigator of pages and attachments whose selection 1729 announces; null without one.
  virtual IFrameNavigatorBar* NavigatorBar() const = 0;
  // Message 1775: the frame adds the file as an attachment.
  virtual void AttachFile(const std::string& path) = 0;
};

class CViewEvidence : public CCasebookViewCommon, private IEvidenceWindows {
public:
  static constexpr int kFormWindowId = 4117;
  static constexpr int kDrawingWindowId = 4116;
  // The controls painted on the white stock brush.
  static constexpr int kWhiteControlA = 4248;
  static constexpr int kWhiteControlB = 4249;
  // The navigator's context menu, which the English resources do not hold.
  static constexpr int kNavigatorMenu = 2576;
  // The tool sets of the two hosts.
  static constexpr int kImageToolsKind = 10;
  static constexpr int kAttachmentToolsKind = 11;
  // 1729's wParam: the navigator's selection changed, or it was clicked with the right button.
  static constexpr WPARAM kNavigatorSelected = 0;
  static constexpr WPARAM kNavigatorActivated = 2;
  static constexpr WPARAM kNavigatorRightClick = 3;

  // A hidden child of the parent over the rectangle with its two windows made; the view adds itself
  // to the document's views.
  CViewEvidence(wxWindow* parent, const wxRect& rect, CCasebookDoc* document, std::unique_ptr<IEvidenceFrame> frame);
  ~CViewEvidence() override;

  // Shows the attachment workbook whose Guid (property 60) is the key, unless it shows already.
  void ShowAttachment(const std::string& key);
  // The attachment workbook of the current key; null without one or without a document.
  kWrkBk* GetAttachmentWrkBk() const;
  // The drawing of that workbook named like the shown image page; null without one.
  kDrawing* GetImageDrawing() const;
  void LayoutChildren();
  // Makes the layer (the page's first for an empty name) the image page's active one and shows the
  // image tools when it changed.
  void ShowImageTools(const std::string& layer);
  // Message 1779: the photograph as taken (true) or with its annotations.
  void SaveImage(bool original);
  // Command 40060: a picture on the clipboard becomes a new attachment.
  void PasteAttachment();
  // The frame made this view the active one, or another.
  void OnActivateView(bool activate);
  // A command offered to the view, by the frame or from one of its children: the form window first
  // while it holds the focus, then the drawing window, then the view; true when taken.
  bool TakeCommand(wxCommandEvent& event);
  bool TakeUpdate(wxUpdateUIEvent& event);
  // The save windows of the two ways of saving a photograph; the toolkit's dialogs unless replaced.
  void SetSaveWindows(evidence_view::PictureSaveWindows windows) { m_saveWindows = std::move(windows); }

  evidence_view::AttachmentKind Kind() const { return m_showing.Qry_Kind(); }
  const std::string& AttachmentKey() const { return m_showing.Qry_Key(); }
  const std::string& ImageDrawingName() const { return m_showing.Qry_ImageDrawingName(); }
  const std::string& ImageLayerName() const { return m_showing.Qry_ImageLayerName(); }
  kWndFormEntry* FormWindow() const { return m_formWindow; }
  kDrawingEditWnd* DrawingWindow() const { return m_drawingWindow; }
  kAttachmentToolsHostDlg* ImageToolsHost() const { return m_imageTools.get(); }
  kAttachmentToolsHostDlg* AttachmentToolsHost() const { return m_attachmentTools.get(); }

  // CCasebookViewCommon
  void OnFilePrintPreview() override;
  // IDocumentView
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Shows the casebook's first attachment while none shows and the frame's active view is this one.
  void OnUpdate(LPARAM hint) override;
  IEditorFrame* GetParentFrame() override;

private:
  void OnCreate();
  void OnSize(wxSizeEvent& event);
  void OnMessage(MessageEvent& event);
  void OnDrawingWindowMessage(MessageEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);
  // The messages of both ways in; true when handled.
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Message 1729.
  void OnNavigator(WPARAM what);
  void ShowOptions();
  bool FocusInsideForm() const;
  // The attachment workbook whose Guid is the key; null without one or without a document.
  kWrkBk* AttachmentOf(const std::string& key) const;
  // A tool host of the kind in the tools pane, sized to the pane's client area and shown; made once.
  void ShowHost(wxWeakRef<kAttachmentToolsHostDlg>& host, int kind);
  // The image tools host goes with the drawing of the drawing window its tools were made over.
  void DropImageTools();

  // IEvidenceWindows
  bool HasDrawingWindow() const override { return m_drawingWindow != nullptr; }
  void ShowDrawingWindow(bool show) override;
  void BindForm(kDrawing& form, const std::string& key) override;
  void ShowImagePage(kDrawing& page, const std::string& key) override;
  void ShowImageTools() override;
  void HideImageTools() override;
  void ShowAttachmentTools() override;
  void HideAttachmentTools() override;
  void OfferName(const std::string& name) override;
  void Clear() override;
  void LayOut() override { LayoutChildren(); }

  std::unique_ptr<IEvidenceFrame> m_frame;
  EvidenceShowing m_showing{*this};
  // Child windows; the toolkit deletes them with the view.
  kWndFormEntry* m_formWindow = nullptr;
  kDrawingEditWnd* m_drawingWindow = nullptr;
  // The hosts live in the frame's tools pane, which may go first.
  wxWeakRef<kAttachmentToolsHostDlg> m_imageTools;
  wxWeakRef<kAttachmentToolsHostDlg> m_attachmentTools;
  evidence_view::PictureSaveWindows m_saveWindows;
};
