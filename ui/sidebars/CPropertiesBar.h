#pragma once
// The strip docked along the bottom of the editor frame that shows the properties of the selected
// shapes. It hosts one attribute panel at a time, made through the attribute panel table by the
// panel's dialog number: the general panel (1163) for most shapes and any multiple selection, or a
// street's own panel for a single intersection, curb return or parking line. Without a panel it shows
// a status line (the selection's measurements, a hint to select a shape, or a read-only warning) and,
// over everything, the tool messages window with the hint of the current drawing tool.
//
// The frame drives it: it names the drawing served, asks for a refresh on every idle pass and on
// 1726, and offers it every command first. A refresh that finds the selection unchanged rebuilds and
// repaints nothing, or the repaint would bring the next idle pass at once.

#include "afx/WinTypes.h"
#include "shapes/kinds/kMultShapePath.h"

#include <climits>
#include <string>
#include <vector>
#include <wx/font.h>
#include <wx/panel.h>

class ICasebookDocument;
class MessageEvent;
class kDrawWndContext;
class kDrawing;
class kToolMsgsWnd;
class wxCommandEvent;
class wxDC;
class wxStaticText;

class CPropertiesBar : public wxPanel {
public:
  static constexpr UINT kLayout = 1155;
  static constexpr int kStatusLineId = 4551;
  // The tool messages window's name: its child number, which wx ids cannot hold.
  static constexpr const char* kToolMessagesName = "59405";
  // The general panel's dialog number; 0 is no panel.
  static constexpr UINT kGeneralPanel = 1163;
  static constexpr UINT kNoPanel = 0;
  // The drawing number after a document was opened into the frame: none until one is set.
  static constexpr DWORD kNoDrawing = INT_MAX;
  // The status line holds at most this many characters.
  static constexpr std::size_t kStatusLimit = 255;
  static constexpr UINT kSelectShapeString = 5460;
  static constexpr UINT kReadOnlyString = 134;
  // The line along the bar's top edge.
  static constexpr unsigned char kTopLineGrey = 0xC0;

  // `toolMessagePointSize` is the tool messages window's font size; 0 takes the default height.
  explicit CPropertiesBar(int toolMessagePointSize = 0);
  ~CPropertiesBar() override;

  // Builds the bar from its layout as a child of the frame, with the tool messages window hidden over
  // it; false when the bar cannot be built.
  bool Create(wxWindow* frame);

  // The drawing served, by its number in the document's workbook; the panel goes and the selection
  // empties. (null, 0, null) serves nothing.
  void SetTarget(ICasebookDocument* document, DWORD drawingId, kDrawWndContext* context);
  // The same for the first drawing of the attachment workbook whose Guid (property 60) is the key.
  void SetAttachmentTarget(ICasebookDocument* document, const std::string& key, kDrawWndContext* context);
  // The drawing served; null when there is none.
  kDrawing* CurrentDrawing() const;
  // Follows the drawing's selection, then brings the panel or the status line and the tool message
  // up to date; nothing without a drawing and a context.
  void RefreshTarget();
  // Builds the panel anew when the drawing's selection changed.
  void Reselect();
  // The panel's command handlers first, then the bar's: true when one took the command.
  bool OfferCommand(wxCommandEvent& command);

  UINT Qry_PanelKind() const { return m_panelKind; }
  wxWindow* Qry_Panel() const { return m_panelWindow; }
  const kMultShapePath& Qry_Selection() const { return m_selection; }
  const std::vector<DWORD>& Qry_EditedPath() const { return m_editedPath; }
  DWORD Qry_DrawingId() const { return m_drawingId; }
  const wxFont& Qry_PanelFont() const { return m_panelFont; }
  std::string Qry_StatusText() const;
  wxStaticText* Qry_StatusLine() const { return m_statusLine; }
  kToolMsgsWnd* Qry_ToolMessages() const { return m_toolMessages; }

  // The bar's background at the size: the background colour with a one-pixel light grey line along
  // the top edge.
  static void PaintBackground(wxDC& dc, const wxSize& size, const wxColour& background);

private:
  // The target of both setters: the panel goes and the selection empties.
  void Retarget(ICasebookDocument* document, DWORD drawingId, bool byAttachment, const std::string& key,
                kDrawWndContext* context);
  void DestroyPanel();
  void MakeGeneralPanel();
  void MakeStreetPanel(UINT kind, const std::vector<DWORD>& path);
  // The panel font, made once from the bar's font at normal weight; 1.5 times as high in touch-screen
  // mode when the general panel makes it.
  const wxFont& PanelFont(bool enlargeForTouch);
  void CentrePanel(int barHeight);
  // The status text, and whether it is a measurement text.
  std::string ComposeStatus(kDrawing& drawing, bool& measured) const;
  void ShowToolMessage(kDrawing& drawing, bool measured);
  void SetStatusText(const std::string& text);

  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnMessage(MessageEvent& event);

  wxWindow* m_panelWindow = nullptr;
  ICasebookDocument* m_document = nullptr;
  bool m_byAttachment = false;
  DWORD m_drawingId = 0;
  std::string m_attachmentKey;
  kDrawWndContext* m_context = nullptr;
  UINT m_panelKind = kNoPanel;
  std::vector<DWORD> m_editedPath;
  kMultShapePath m_selection;
  wxFont m_panelFont;
  kToolMsgsWnd* m_toolMessages = nullptr;
  int m_toolMessagePointSize = 0;
  wxStaticText* m_statusLine = nullptr;
  // The client size the last size event laid the bar out for.
  wxSize m_laidOutSize;
};
