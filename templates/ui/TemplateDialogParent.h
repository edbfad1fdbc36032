#pragma once
// The window the template library's modal dialogs stand over: the active window, else the
// application's main window; null when there is neither.

class wxWindow;

wxWindow* TemplateDialogParent();
