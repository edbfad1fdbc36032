#pragma once
// The small modal edit box that opens in place over a drawing to take a short text: centred on a
// screen point, it holds one spell-checking edit with the initial text, keeps the mouse while it is
// open, and ends with OK on Enter or a click anywhere outside it, with Cancel on Escape.

#include "afx/WinRecords.h"

#include <cstdint>
#include <string>
#include <wx/dialog.h>

class CSpellEditCtrl;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxKeyEvent;

class kTextEntryModal : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 1301;
  static constexpr int kEdit = 4672;

  // The box for the screen point with the initial text under the parent; a maximum length of 0
  // sets no limit. Built from layout 1301 at once (IsOk is false when the library lacks it).
  kTextEntryModal(const POINT& screenPoint, const std::string& text, wxWindow* parent, int maxLength);
  ~kTextEntryModal() override;

  bool IsOk() const { return m_edit != nullptr; }
  // Runs the box: wxID_OK when the text was taken, wxID_CANCEL otherwise.
  int ShowModal() override;
  // The text taken when the box ended with OK.
  const std::string& Qry_Text() const { return m_text; }
  CSpellEditCtrl* Qry_Edit() const { return m_edit; }

private:
  // Where the box stands while the user types.
  enum class EntryState {
    kClosed,     // not running: mouse input goes its usual way
    kOpening,    // shown, the mouse not taken yet
    kCapturing,  // the box keeps the mouse; a click outside ends it
    kEnded,      // ended with a code; nothing more happens
  };

  // Takes the mouse once the box shows, and again whenever it was taken away.
  void Exec_Capture();
  // Takes the edit's text, lets the mouse go and ends the box with the code.
  void Exec_End(int code);
  void OnLeftDown(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnCharHook(wxKeyEvent& event);

  EntryState m_state = EntryState::kClosed;
  POINT m_point{};
  std::string m_text;
  CSpellEditCtrl* m_edit = nullptr;
};
