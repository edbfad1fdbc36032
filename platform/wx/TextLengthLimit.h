#pragma once
// A length limit on a text field that the user cannot type or paste past. GTK's text controls take
// the toolkit's own limit only when they are single-line (asking it of a multi-line one is a failed
// assertion); a multi-line field instead gives back what an edit put past the limit as soon as the
// edit is over, and keeps the rest of the text and the caret where the edit left them.

class wxTextCtrl;

// Limits `field` to `limit` characters from now on; 0 lifts no limit and sets none.
void LimitTextLength(wxTextCtrl& field, unsigned long limit);
