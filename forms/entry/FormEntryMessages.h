#pragma once
// The private messages between the form entry window, its entry items and the controls laid over the
// items (wParam the entry item's index, lParam the entry item), and the commands the controls pass on.

#include "afx/WinTypes.h"

namespace form_entry {

// To the top frame: open a page; wParam the kind, lParam a std::string* the frame owns once posted.
inline constexpr UINT kMsgOpenPage = 1748;
inline constexpr WPARAM kOpenDrawing = 4;
inline constexpr WPARAM kOpenRichText = 32;
// To the top frame: show an attachment; lParam a std::string* (its GUID) the frame owns once posted.
inline constexpr UINT kMsgShowAttachment = 1763;
// Enter the item; leave it; leave and enter the next or previous item; leave and enter the item of
// the same name in the next or previous row.
inline constexpr UINT kMsgEnterItem = 1751;
inline constexpr UINT kMsgLeaveItem = 1752;
inline constexpr UINT kMsgNextItem = 1753;
inline constexpr UINT kMsgPreviousItem = 1754;
inline constexpr UINT kMsgNextRow = 1755;
inline constexpr UINT kMsgPreviousRow = 1756;
// Row requests the row commands carry out: add a dynamic row (lParam the form item id), add a form
// row (wParam 10 or 20, lParam the row id). Tab runs a queued one before it moves on.
inline constexpr UINT kMsgAddDynamicRow = 1794;
inline constexpr UINT kMsgAddFormRow = 1795;
// 1795's wParam when the focus goes to the first item of the new row.
inline constexpr WPARAM kAddRowFocusNew = 10;
// Show the context menu of the item (wParam its index) at the cursor.
inline constexpr UINT kMsgItemMenu = 1793;
// Draw the focus frame again (the hosting view was activated).
inline constexpr UINT kMsgRedrawFocusFrame = 1769;
// To every descendant after the view scrolled: the controls follow the move.
inline constexpr UINT kMsgViewScrolled = 1780;
// A command button re-evaluates whether it is enabled; a command button's action is over.
inline constexpr UINT kMsgRecheckButton = 1806;
inline constexpr UINT kMsgButtonDone = 1807;
// The pending key of an item with a framed focus: the virtual keys of Up and Down.
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkDown = 0x28;
// A link control was clicked (wParam its identifier).
inline constexpr UINT kMsgLinkClicked = 1749;
// To a combo control: show the whole table instead of the short list.
inline constexpr UINT kMsgComboFullList = 1873;
// Posted by an edit control to itself: mark the misspelt words again.
inline constexpr UINT kMsgRemarkWords = 1841;
// The attribute commands the entry items send their form items.
inline constexpr const char* kSetTextCommand = "SETTEXT";
inline constexpr const char* kNewValueCommand = "NVALUE";
// The cursors entry items ask for: the system's I-beam (the hand is kGlobals::kSystemHandCursor).
inline constexpr int kIBeamCursor = 32513;

}  // namespace form_entry
