#pragma once
// The toolkit's red error underline on the words of a text control, and what the marking of misspelt
// words needs to know of the control's layout. A native entry or text view cannot be painted over, so
// the marks are text attributes of the toolkit: a tag of the multi-line view's buffer, an attribute
// list of the one-line entry. Positions count characters.

#include <functional>
#include <utility>
#include <vector>
#include <wx/gdicmn.h>

class wxTextCtrl;

// A line as the control shows it (a wrapped paragraph has several): the index of its first character
// and its top in client coordinates.
struct TextVisualLine {
  long start = 0;
  int y = 0;
};

// The visual lines from the first visible one on, as long as each starts within the client height
// (the first always); a one-line control has one line from 0.
std::vector<TextVisualLine> VisibleTextLines(wxTextCtrl& text);

// The client position of the top left corner of a character; (0, 0) for a control not yet created.
wxPoint CharacterPosition(wxTextCtrl& text, long position);

// Replaces every error underline of the control by red ones over the character ranges [first, second).
void SetErrorUnderlines(wxTextCtrl& text, const std::vector<std::pair<long, long>>& ranges);

// The ranges the toolkit holds as error underlines, read back from it, in text order.
std::vector<std::pair<long, long>> GetErrorUnderlines(wxTextCtrl& text);

// Calls `scrolled` whenever the control's text scrolls inside it (the native views scroll without
// telling wx), for as long as the toolkit's widget lives. Nothing for a control not yet created.
void WatchTextScrolling(wxTextCtrl& text, std::function<void()> scrolled);
