#pragma once
// Windows the user types into: the toolkit's text and combo controls, and our own controls that take
// a value from the keyboard without being one of those (a form's check box, the parts of a form's
// combo around its edit). While one of them has the keyboard focus, nothing takes the focus away
// from it on its own, such as the editor frame's idle pass handing it to the drawing window.

class wxWindow;

// The mark of our own controls that take keyboard entry; it has nothing to implement.
class IKeyboardEntryWindow {
public:
  virtual ~IKeyboardEntryWindow() = default;
};

// Whether the window is a text control, a combo box or choice, or carries the mark; false for null.
bool IsKeyboardEntryWindow(const wxWindow* window);
