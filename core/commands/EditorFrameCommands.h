#pragma once
// The commands of the editor frame, its views and ribbon, and of the dialogs it opens: the casebook,
// help and the product's documents, the GUID tools, the editor's closing choices, the image page's
// tools, and the template selection dialog's menu.

#include "afx/WinTypes.h"

namespace Commands {

// The casebook.
inline constexpr UINT kCaseManager = 40020;     // "Manager": the case manager
inline constexpr UINT kBasicTools = 33004;      // the basic drawing tools
inline constexpr UINT kProtectForms = 40007;    // "Protect" / "Unprotect" the forms
inline constexpr UINT kValidate = 40087;        // validates the casebook's forms
inline constexpr UINT kItemProperties = 40090;  // "Item Properties"
inline constexpr UINT kZerurizProperties = 40093;  // "Zeruriz properties."
inline constexpr UINT kZerurizSettings = 40094;    // "Zeruriz custom settings."
inline constexpr UINT kImport = 32826;          // imports into the casebook
inline constexpr UINT kAssignGuids = 32802;     // "Assign GUIDs"
inline constexpr UINT kFlagIgnored = 32808;     // flags items to be ignored in the casebook XML
inline constexpr UINT kGuidReport = 32811;      // "GUID Report"
inline constexpr UINT kNextValidation = 40047;  // shows the next validation result (F6)
inline constexpr UINT kMaintenance = 40150;     // the maintenance console (F9)
inline constexpr UINT kBackstageSave = 40512;   // "Save" of the backstage
inline constexpr UINT kAddAttachment = 40635;   // "Insert an attachment into the casebook."
inline constexpr UINT kDrawingOptions = 40653;  // "Open template options."

// Help and the product's documents.
inline constexpr UINT kUsersGuide = 33130;      // the User's Guide
inline constexpr UINT kTipSheet = 33131;        // the Tip Sheet
inline constexpr UINT kQuickStart = 33145;      // the Quick Start Guide
inline constexpr UINT kDocumentsSpare = 40088;  // the documents' spare entry
inline constexpr UINT kReleaseNotes = 40157;    // the Release Notes
inline constexpr UINT kProductPage = 40630;     // the product's web page
inline constexpr UINT kCompanyPage = 40631;     // the company's web page

// The diagram editor's view and the modal editor's closing choices.
inline constexpr UINT kDiscardChanges = 33000;      // "Discard Changes"
inline constexpr UINT kSaveAndClose = 33008;        // "Save && Close"
inline constexpr UINT kPrintToScale = 33102;        // "Print to Scale"
inline constexpr UINT kTemplateProperties = 33103;  // "Template Properties"
inline constexpr UINT kShowGrid = 33121;            // "Show Grid"
inline constexpr UINT kOptions = 33400;             // "Options"

// The rich-text view's text commands (bold, italic and underline are the drawings' text commands).
inline constexpr UINT kRichAlignLeft = 40053;     // "Align Left"
inline constexpr UINT kRichAlignCenter = 40054;   // "Align Center"
inline constexpr UINT kRichAlignRight = 40055;    // "Align Right"
inline constexpr UINT kRichFindText = 40063;      // "Find text"
inline constexpr UINT kRichShowMarks = 40064;     // "Show/Hide Marks"
inline constexpr UINT kRichJustify = 40068;       // "Full Justify"
inline constexpr UINT kRichNumberedList = 40069;  // "Numbered List"
inline constexpr UINT kRichBulletedList = 40070;  // "Bulleted List"
inline constexpr UINT kRichIndentMore = 40072;    // increases the text's indentation
inline constexpr UINT kRichIndentLess = 40073;    // decreases the text's indentation
inline constexpr UINT kLastCustomExport = 40169;  // the last custom export the rich-text view knows

// The image page: its adjustment sliders and what its crop keeps.
inline constexpr UINT kBrightness = 40513;             // the brightness slider
inline constexpr UINT kContrast = 40514;               // the contrast slider
inline constexpr UINT kMidtones = 40515;               // the midtones slider
inline constexpr UINT kCropToNewAttachment = 40516;    // the crop becomes a new attachment
inline constexpr UINT kCropToClipboard = 40517;        // "To &Clipboard": the crop onto the clipboard
inline constexpr UINT kCropReplaceAttachment = 40518;  // the crop replaces the current attachment

// The evidence view: one attachment with its metadata form.
inline constexpr UINT kPasteAttachment = 40060;  // "Paste Attachment": a clipboard picture becomes one
inline constexpr UINT kSaveOriginal = 40663;     // "Save Original": the photograph's own bytes
inline constexpr UINT kSaveModified = 40664;     // "Save Modified": the photograph with its annotations
inline constexpr UINT kOpenAttachment = 40665;   // "Open Attachment" in its external application
inline constexpr UINT kSaveAttachment = 40666;   // "Save Attachment" as a file
inline constexpr UINT kEvidenceIgnored = 33006;  // taken by the evidence view and ignored

// The ribbon's and the backstage's controls that act as commands.
inline constexpr UINT kZoom = 191;                  // the zoom group
inline constexpr UINT kAlignMenu = 202;             // the align popup, over menu 202
inline constexpr UINT kRotateMenu = 211;            // the rotate popup, over menu 211
inline constexpr UINT kRotatePopup = 192;           // the other "Rotate" popup, over menu 192
inline constexpr UINT kModifyImage = 195;           // the image's modify menu button
inline constexpr UINT kCropImage = 196;             // the image's crop menu button
inline constexpr UINT kZoomMenu = 197;              // the drawing window's zoom menu button
inline constexpr UINT kRotateImage = 220;           // the image's rotate menu button
inline constexpr UINT kGuidsMenu = 817;             // the GUID tools' menu
inline constexpr UINT kPrint = 821;                 // "Print"
inline constexpr UINT kCreatePdf = 40011;           // "Create PDF..." of a casebook view
inline constexpr UINT kCreatePresentation = 40049;  // "Create PowerPoint Presentation..." of a casebook view
inline constexpr UINT kBackstagePrint = 40669;      // "Print..." of the backstage Print page, over its preview
inline constexpr UINT kExport = 8068;               // "Export"
// The backstage's export targets of a zeruriz master and a zeruriz's own exports (the first of them;
// the others follow by their definitions' index). No handler takes them.
inline constexpr UINT kZerurizSchema = 40104;        // "Create Zeruriz XML Schema"
inline constexpr UINT kZerurizLocalization = 40105;  // "Create a Localization XML document of this zeruriz"
inline constexpr UINT kFirstCustomExport = 40160;    // a zeruriz's first custom export
inline constexpr UINT kClearSearch = 8693;           // empties the symbol search box
inline constexpr UINT kShare = 8913;                 // "Share"
inline constexpr UINT kHelpTab = 8914;               // "Help"
inline constexpr UINT kMenuOnly = 9616;              // items only the menus show

// The template selection dialog's menu.
inline constexpr UINT kTemplateDelete = 32830;          // "Delete"
inline constexpr UINT kTemplateRotate = 32831;          // "Rotate Diagram"
inline constexpr UINT kTemplateSettings = 32832;        // "Templates Settings"
inline constexpr UINT kEmptyIncident = 32834;           // "Incident"
inline constexpr UINT kEmptyPerson = 32835;             // "Person"
inline constexpr UINT kEmptyCircuit = 32836;            // "Circuit"
inline constexpr UINT kUpdateTemplateList = 32837;      // "Update List"
inline constexpr UINT kEditTemplateProperties = 40797;  // "Edit Properties"

}  // namespace Commands
