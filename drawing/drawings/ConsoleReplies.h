#pragma once
// What the typed maintenance consoles of drawings and layers share: their replies and the mark of
// the window's document as changed.

#include <string>

class kDrawWndContext;

// The reply as a message box with OK (none while messages are off or without an application).
void ShowConsoleReply(const std::string& text);
// Marks the document behind the window's context as edited; nothing without one.
void MarkContextDocumentEdited(kDrawWndContext& context);
