#pragma once
// The standard commands of the window framework (0xE000 up) that the system's windows handle: file,
// edit, help and the application's own, and the print preview's.

#include "afx/WinTypes.h"

namespace Commands {

inline constexpr UINT kFileNew = 57600;           // "New"
inline constexpr UINT kFileOpen = 57601;          // "Open"
inline constexpr UINT kFileSave = 57603;          // "Save"
inline constexpr UINT kFileSaveAs = 57604;        // "Save As"
inline constexpr UINT kFilePrint = 57607;         // "Print": the casebook's pages through the print dialog
inline constexpr UINT kFilePrintPreview = 57609;  // "Print Preview"
inline constexpr UINT kFileSendMail = 57612;      // "Send Mail": the casebook as a mail attachment
inline constexpr UINT kEditCopy = 57634;          // "Copy"
inline constexpr UINT kEditCut = 57635;           // "Cut"
inline constexpr UINT kEditPaste = 57637;         // "Paste"
inline constexpr UINT kEditSelectAll = 57642;     // "Select All"
inline constexpr UINT kEditUndo = 57643;          // "Undo"
inline constexpr UINT kEditRedo = 57644;          // "Redo"
inline constexpr UINT kAppAbout = 57664;          // "About": the about box
inline constexpr UINT kAppExit = 57665;           // "Exit"
inline constexpr UINT kHelpTopics = 57667;        // the help file's topics
inline constexpr UINT kContextHelp = 57669;       // help on what is clicked next
inline constexpr UINT kHelp = 57670;              // the help file
inline constexpr UINT kHelpIndex = 57671;         // the help file's index
inline constexpr UINT kPreviewClose = 0xE300;     // the print preview's "Close"
inline constexpr UINT kPreviewNumPage = 0xE301;   // the print preview's one page / two pages
inline constexpr UINT kPreviewNext = 0xE302;      // the print preview's "Next Page"
inline constexpr UINT kPreviewPrev = 0xE303;      // the print preview's "Prev Page"
inline constexpr UINT kPreviewPrint = 0xE304;     // the print preview's "Print"
inline constexpr UINT kPreviewZoomIn = 0xE305;    // the print preview's "Zoom In"
inline constexpr UINT kPreviewZoomOut = 0xE306;   // the print preview's "Zoom Out"

}  // namespace Commands
