#pragma once
// The program's search box: a one-line edit with a button at its right end, in a white box with a
// thin blue frame. While it is empty and unfocused it shows a grey cue text. It runs its owner's search
// 400 ms after the last change of its text, or at once on Enter; while it holds text its button clears
// it.

#include "core/ui/SearchEditTimer.h"

#include <functional>
#include <memory>
#include <string>
#include <wx/panel.h>

class wxDC;
class wxFont;
class wxPaintEvent;
class wxSizeEvent;

namespace Ribbon {

class SearchEditButton;
class SearchEditEdit;

class SearchEdit : public wxPanel {
public:
  static constexpr int kId = 8654;
  static constexpr int kEditId = 1;
  static constexpr int kButtonId = 2;
  // The pause after the last change before the search runs.
  static constexpr int kSearchDelayMs = 400;
  // The button's size and its place from the right edge of the box's inner rectangle; the edit takes
  // the inner width less kEditShortfall.
  static constexpr int kButtonWidth = 20;
  static constexpr int kButtonHeight = 18;
  static constexpr int kButtonFromRight = 21;
  static constexpr int kEditShortfall = 22;

  // The search: the box's text.
  using SearchCallback = std::function<void(const std::string& text)>;

  // Not yet created.
  SearchEdit();
  ~SearchEdit() override;
  SearchEdit(const SearchEdit&) = delete;
  SearchEdit& operator=(const SearchEdit&) = delete;

  // Creates the box over the rectangle of the parent, shown, with its edit and button; false when the
  // box or one of its parts could not be made.
  bool Create(wxWindow* parent, const wxRect& rect);

  // Both only while the box has its edit.
  void SetCueText(const std::string& text);
  void SetEditFont(const wxFont& font);
  // Without a search nothing runs.
  void SetSearchCallback(SearchCallback callback) { m_callback = std::move(callback); }
  // The typing pause made on another countdown (tests run it out by hand).
  void SetTimer(const SearchEditTimerMaker& maker);

  SearchEditEdit* GetEdit() const { return m_edit; }
  SearchEditButton* GetButton() const { return m_button; }
  std::string GetText() const;

  // The box painted onto the context over the size: white inside a 1-pixel frame.
  static void RenderFrame(wxDC& dc, const wxSize& size);

private:
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  // The edit's text changed: the pause starts again and the button follows the text.
  void OnEnChange(wxCommandEvent& event);
  // Enter in the edit: the search runs at once.
  void OnEnter(wxCommandEvent& event);
  // The button clears a text; an empty box has nothing to clear.
  void OnButton(wxCommandEvent& event);
  void OnTimer();
  void Search();

  SearchCallback m_callback;
  std::unique_ptr<SearchEditTimer> m_timer;
  SearchEditEdit* m_edit = nullptr;
  SearchEditButton* m_button = nullptr;
};

}  // namespace Ribbon
