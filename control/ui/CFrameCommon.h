#pragma once
// The editor's frame base, as far as the control's editor frame needs it: the document of the frame,
// its printer context, its backstage view, client creation and sizing, and the editor instance its
// views ask for. The ribbon, side bars and views of the full frame base are not here yet; the frame
// is an empty window that shows the product's frame around the control's document.

#include "core/seams/IEditorFrame.h"
#include "wx/WindowMessageTarget.h"

#include <memory>
#include <wx/frame.h>

class CCasebookDoc;
class CEditorInstance;
class MessageEvent;
class PrinterDC;

class CFrameCommon : public wxFrame, public IEditorFrame {
public:
  CFrameCommon();
  ~CFrameCommon() override;

  // The window's style before creation; the base asks for nothing. True to create the window.
  virtual bool PreCreateWindow(long& style);
  // Makes the frame's client area after the window exists; true when it was made.
  virtual bool OnCreateClient();
  // The base's size handling: lays out the client area.
  void OnSizeBase(int width, int height);
  // The editor instance of the frame's editing context; the base has none.
  CEditorInstance* GetEditorInstance() const override { return nullptr; }

  CCasebookDoc* GetDocument() const { return m_document; }
  void SetDocument(CCasebookDoc* document) { m_document = document; }
  PrinterDC* GetPrinterContext() const { return m_printer.get(); }
  void SetPrinterContext(std::unique_ptr<PrinterDC> printer);
  // The backstage (file) view; null while none is open.
  wxWindow* GetBackstageView() const { return m_backstage; }
  void SetBackstageView(wxWindow* view) { m_backstage = view; }

  // The frame's message target, which receives the messages posted to the frame.
  TargetId Target() const { return m_target.Id(); }

  // IEditorFrame
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override;
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Queued through the frame's message target, delivered by the toolkit's event loop.
  void PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  PrintDevice* Qry_Printer() override { return nullptr; }

protected:
  // A message posted or sent to the frame; the base handles none.
  virtual void OnPostedMessage(const MessageEvent& message);

private:
  void OnMessageEvent(MessageEvent& event);

  CCasebookDoc* m_document = nullptr;
  std::unique_ptr<PrinterDC> m_printer;
  wxWindow* m_backstage = nullptr;
  WindowMessageTarget m_target{*this};
};
