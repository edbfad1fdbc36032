#pragma once
// The validation strip along the bottom of the form entry view: a "Validate" button, a "Next >>"
// button and the coloured message, built from layout 1343 over the strip's decisions
// (ValidationStrip). The view makes it on the heap as its child; destroying its window deletes it with
// every problem it holds. Enter and Escape never close it.
//
// Commands: 5029 Validate, 4951 and 40047 Next; message 1725 the idle update.

#include "ui/views/ValidationStrip.h"

#include <wx/panel.h>

class CColorStatic;
class MessageEvent;
class OwnerDrawnButton;
class wxEraseEvent;
class wxKeyEvent;
class wxSizeEvent;

class CDlgValidate : public wxPanel {
public:
  static constexpr std::uint32_t kLayout = 1343;
  static constexpr int kValidateButtonId = 5029;
  static constexpr int kNextButtonId = 4951;
  static constexpr int kMessageId = 4248;

  explicit CDlgValidate(IValidationStripView& view);

  // Builds the layout as a child of the parent; false when it did not load.
  bool Create(wxWindow* parent);

  // What the buttons, command 40047 and message 1725 run.
  void OnValidate();
  void OnNext();
  void OnIdleUpdate();

  const ValidationStrip& Strip() const { return m_strip; }
  CColorStatic& MessageStatic() const { return *m_message; }
  OwnerDrawnButton& ValidateButton() const { return *m_validate; }
  OwnerDrawnButton& NextButton() const { return *m_next; }

private:
  // The layout's push button `id` gives way to the program's flat white button.
  OwnerDrawnButton* MakeButton(int id);
  // The static and the Next button as the strip's decisions now say.
  void ShowState();
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnMessage(MessageEvent& event);
  void OnCharHook(wxKeyEvent& event);

  ValidationStrip m_strip;
  // The client size the message static was last fitted to.
  wxSize m_lastClient;
  CColorStatic* m_message = nullptr;
  OwnerDrawnButton* m_validate = nullptr;
  OwnerDrawnButton* m_next = nullptr;
};
