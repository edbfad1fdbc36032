#pragma once
// The form editor dialogs the editor's commands open, which the forms' window layer installs at
// start-up: the form item property editor over one form page of a casebook, and the modal form editor
// that fills one form from XML and hands the values back. Without them nothing opens and the calls
// answer false.

#include <functional>
#include <string>

class CCasebookDoc;
class XmlCursor;
class kDrawing;

struct FormEditorDialogs {
  // Shows every form item of the page as a grid of chosen properties and flags; true when OK wrote
  // the grid back (the document is marked modified only when a value changed).
  std::function<bool(CCasebookDoc& document, kDrawing& form)> editItemProperties;
  // Shows the form named `formName` filled from `xml`; true when OK wrote the values back into it.
  // The mode goes to the form entry window.
  std::function<bool(int mode, CCasebookDoc& document, const std::string& formName, XmlCursor& xml)> editFormValues;
};

// Installs the services and returns the ones they replace.
FormEditorDialogs SetFormEditorDialogs(FormEditorDialogs services);
// The installed services; empty while none are.
FormEditorDialogs GetFormEditorDialogs();
// Runs the installed form item property editor; false while none is installed.
bool EditFormItemProperties(CCasebookDoc& document, kDrawing& form);
