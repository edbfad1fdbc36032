#pragma once
// The commands of the form entry window and its items: the items' context menus, the custom image
// buttons, and the commands on dynamic rows and form rows.

#include "afx/WinTypes.h"

namespace Commands {

// The items' conversions.
inline constexpr UINT kConvertToCombo = 40023;     // "Convert to Combo"
inline constexpr UINT kConvertToRichText = 40057;  // "Convert to Rich Text"
inline constexpr UINT kConvertToText = 40156;      // "Convert to a Text Box"

// The commands of the items' shapes' context menus (36000 to 36249).
inline constexpr UINT kFirstItemCommand = 36000;
inline constexpr UINT kItemRemove = 36001;       // "Remove"
inline constexpr UINT kItemAlignLeft = 36002;    // a signal light sequence's lights aligned left
inline constexpr UINT kItemAlignRight = 36003;   // ... aligned right
inline constexpr UINT kItemAlignTop = 36004;     // ... aligned to the top
inline constexpr UINT kItemAlignBottom = 36005;  // ... aligned to the bottom
inline constexpr UINT kItemAlignCentre = 36006;  // ... centred
inline constexpr UINT kLastItemCommand = 36249;
// A command button's custom image menu (36250 to 36259).
inline constexpr UINT kFirstImageCommand = 36250;
inline constexpr UINT kBrowseImage = 36251;  // "Browse for Custom Image"
inline constexpr UINT kDeleteImage = 36252;  // "Delete Custom Image"
inline constexpr UINT kLastImageCommand = 36259;

// The dynamic-row commands of menu 2613 (40109 to 40149).
inline constexpr UINT kFirstDynamicRowCommand = 40109;
inline constexpr UINT kDynamicMoveUp = 40110;        // "Move Up"
inline constexpr UINT kDynamicMoveDown = 40111;      // "Move Down"
inline constexpr UINT kDynamicDelete = 40112;        // "Delete"
inline constexpr UINT kDynamicAddAtBottom = 40113;   // "Insert at Bottom"
inline constexpr UINT kDynamicMoveToTop = 40114;     // "Move to Top"
inline constexpr UINT kDynamicMoveToBottom = 40115;  // "Move to Bottom"
inline constexpr UINT kDynamicInsert = 40116;        // "Insert"
inline constexpr UINT kDynamicAutoAdd = 40117;       // a row the recalculation of dynamic rows adds
inline constexpr UINT kLastDynamicRowCommand = 40149;

// The form-row commands of menu 2612 (40500 to 40511).
inline constexpr UINT kFirstFormRowCommand = 40500;
inline constexpr UINT kRowMoveUp = 40501;        // "Move Up"
inline constexpr UINT kRowMoveDown = 40502;      // "Move Down"
inline constexpr UINT kRowDelete = 40503;        // "Delete"
inline constexpr UINT kRowAppend = 40504;        // "Insert at Bottom"
inline constexpr UINT kRowMoveToTop = 40505;     // "Move to Top"
inline constexpr UINT kRowMoveToBottom = 40506;  // "Move to Bottom"
inline constexpr UINT kRowInsert = 40507;        // "Insert"
inline constexpr UINT kRowAutoAppend = 40508;    // a row the automatic row adding appends
inline constexpr UINT kRowCollapse = 40509;      // folds or unfolds the row
inline constexpr UINT kRowClone = 40510;         // "Clone"
inline constexpr UINT kLastFormRowCommand = 40511;

}  // namespace Commands
