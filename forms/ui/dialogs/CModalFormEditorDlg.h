#pragma once
// The modal form editor a host offers: one form page of a casebook, found by name, filled in from an
// XML document by its items' XML paths and shown for entry; OK writes the values back into that
// document, Cancel after a change asks first.

#include "forms/ui/entry/kWndFormEntry.h"

#include <string>
#include <wx/dialog.h>

class CCasebookDoc;
class XmlCursor;
class kDrawing;
class wxCommandEvent;

class CModalFormEditorDlg : public wxDialog {
public:
  static constexpr std::uint32_t kDialog = 2420;
  // The extra height of the entry window, in inches.
  static constexpr double kExtraInches = 0.05;

  // The mode goes to the entry window; the document and the XML stay the caller's.
  CModalFormEditorDlg(int mode, CCasebookDoc& document, std::string formName, XmlCursor& xml);
  ~CModalFormEditorDlg() override;

  // Loads the layout, reads the form's values from the XML and binds the entry window to the form
  // (an unknown form leaves it empty); the title is the form's name. False when the layout or the
  // entry window cannot be made.
  bool Create(wxWindow* parent);

  kWndFormEntry& EntryWindow() { return m_entry; }
  // What OK does: the XML emptied, then the form's values written into it by their paths.
  void Exec_WriteBack();
  bool Qry_MayCancel();

private:
  kDrawing* Qry_Form() const;
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  int m_mode;
  CCasebookDoc& m_document;
  std::string m_formName;
  XmlCursor& m_xml;
  kWndFormEntry m_entry;
  int m_changeCount = 0;
};
