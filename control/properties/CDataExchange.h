#pragma once
// The data exchange of a dialog without its window: the dialog's controls are reached through
// IDialogFields by their identifiers, so a page's exchange runs the same over a toolkit dialog and a
// test's fake.

#include "afx/WinTypes.h"
#include "com/interfaces/ComTypes.h"

#include <string>

class IDialogFields {
public:
  virtual ~IDialogFields() = default;
  virtual std::string GetFieldText(UINT id) const = 0;
  virtual void SetFieldText(UINT id, const std::string& text) = 0;
  virtual bool GetCheck(UINT id) const = 0;
  virtual void SetCheck(UINT id, bool checked) = 0;
};

class CDataExchange {
public:
  // saveAndValidate: from the dialog into the members (true) or from the members into the dialog.
  CDataExchange(IDialogFields& dialog, bool saveAndValidate) : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}

  IDialogFields& Dialog() const { return m_dialog; }
  // A field whose text is no value of its member's type fails the exchange; the members keep what
  // they had before that field.
  void Fail(UINT id);
  bool Failed() const { return m_failedId != 0; }
  UINT FailedId() const { return m_failedId; }

private:
  IDialogFields& m_dialog;
  UINT m_failedId = 0;

public:
  const bool m_bSaveAndValidate;
};

// A short as decimal text; saving takes a whole number from -32768 to 32767 (blanks around it allowed).
void DDX_Text(CDataExchange& dx, UINT id, SHORT& value);
// A float as text of six significant digits in the "C" locale; saving takes any finite number.
void DDX_Text(CDataExchange& dx, UINT id, float& value);
// A check box's state.
void DDX_Check(CDataExchange& dx, UINT id, BOOL& value);
