#pragma once
// The common base of every view the editor frame shows over a casebook: typed access to the casebook,
// its workbook and the view's drawing, and the commands Print, Print Preview, Create PDF and Create
// PowerPoint Presentation. Printing runs in the order a print framework drives a view: the
// preparation once, the start, then for each page the page's device set-up and its printing, and
// the end. Every step is a virtual operation, so a derived view's override takes effect.

#include "afx/WinTypes.h"
#include "core/seams/desktop/IDocumentView.h"

#include <memory>
#include <string>
#include <wx/window.h>

class CCasebookDoc;
class CDC;
class CPrintInfo;
class kDrawing;
class kPrintContext;
class kWrkBk;
class wxCommandEvent;

class CCasebookViewCommon : public wxWindow, public IDocumentView {
public:
  // Made in two steps: the derived view creates the window (wxWindow::Create).
  CCasebookViewCommon();
  ~CCasebookViewCommon() override;
  CCasebookViewCommon(const CCasebookViewCommon&) = delete;
  CCasebookViewCommon& operator=(const CCasebookViewCommon&) = delete;

  // The view's document as a casebook; null without one.
  virtual CCasebookDoc* GetCasebookDoc() const;
  // The casebook's workbook (made empty on first use); null without a casebook.
  virtual kWrkBk* GetWrkBk() const;
  // The view's drawing in that workbook; null without a workbook or such a drawing.
  virtual kDrawing* GetDrawing() const;
  // Stores the document without adding the view to the document's views; the view counts as attached.
  virtual void SetCasebookDoc(CCasebookDoc* document);

  // The commands.
  virtual void OnFilePrint();
  virtual void OnFilePrintPreview();
  // Nothing: no command reaches it.
  virtual void OnFilePrintSetup() {}
  virtual void OnFilePdfCreate();
  virtual void OnFilePresentation();

  // The print steps.
  virtual void OnInitialUpdate();
  virtual BOOL OnPreparePrinting(CPrintInfo* info);
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  // `info` is null while the view paints its window: only a print sets the device up for a page.
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info);
  virtual void OnPrint(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
  virtual void OnEndPrintPreview();

  // Runs the command when it is one of the view's; false for a command the view does not take.
  virtual bool OnCmdMsg(UINT id);

  bool IsDocAttached() const { return m_docAttached; }
  DWORD DrawingId() const { return m_drawingId; }
  // The job under way; empty when none is.
  const std::shared_ptr<kPrintContext>& PrintContext() const { return m_printContext; }
  // The view holds the job (a lasso print makes its own before posting Print).
  void HoldPrintContext(std::shared_ptr<kPrintContext> context) { m_printContext = std::move(context); }
  void DropPrintContext() { m_printContext.reset(); }

protected:
  CCasebookDoc* m_document = nullptr;
  // Whether a document is attached; derived views test it before laying out their children.
  bool m_docAttached = false;
  DWORD m_drawingId = 0;
  std::string m_layerName;

private:
  void OnViewCommand(wxCommandEvent& event);
  // Makes and holds a job over the casebook; false, logging `what`, without casebook or workbook.
  bool HoldNewPrintContext(const char* what);

  std::shared_ptr<kPrintContext> m_printContext;
};
