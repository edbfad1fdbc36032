/*
 * Names the template numbers that identify the option pages and lists them in building order. The
 * same number selects the caption in OptionPageCaption and the page in MakeOptionPage, so one
 * constant ties these together. The array's length is written out by hand: a new page needs its
 * constant, its entry and a larger count. A count larger than the entries would compile and leave
 * a page number 0 at the end.
 */
#pragma once
// The option pages the sheet holds, by their dialog template numbers; each page's category caption
// is the string of that number.

#include "afx/WinTypes.h"

#include <array>

// OptionPageCaption returns an empty text for this page, although it is first in the building
// order.
inline constexpr UINT kLabelsPageId = 1048;
inline constexpr UINT kPrintStandardPageId = 2427;
// Also without a caption, yet its values have a record, PrintOcxFields, in OptionFields.
inline constexpr UINT kPrintOcxPageId = 2429;
inline constexpr UINT kPrintOnFormPageId = 2431;
inline constexpr UINT kPrintFmPageId = 2428;
inline constexpr UINT kPrintToScalePageId = 1040;
inline constexpr UINT kPrintLogoPageId = 2433;
inline constexpr UINT kEditorPageId = 1041;
inline constexpr UINT kTextPageId = 1045;
inline constexpr UINT kStreetsPageId = 1042;
inline constexpr UINT kMapLayerPageId = 1050;
inline constexpr UINT kExportPageId = 1043;
inline constexpr UINT kTemplatesPageId = 1044;
inline constexpr UINT kFoldersPageId = 1047;
// Numbers follow neither the order here nor a common range, so none can be worked out from its
// neighbour.
inline constexpr UINT kTouchscreenPageId = 222;
inline constexpr UINT kSymbolCollectionsPageId = 2439;
inline constexpr UINT kLanguagePageId = 2443;
inline constexpr UINT kCheckUpdatePageId = 1046;
// Too large for a signed 16-bit number, where 40526 would turn into -25010; keep it in a UINT.
inline constexpr UINT kZerurizsSelectionPageId = 40526;
inline constexpr UINT kProxyServerPageId = 10025;
// Built last, although 1049 lies between the numbers of two earlier pages, 1048 and 1050.
inline constexpr UINT kZerurizCustomizeTextPageId = 1049;

// Every page object of the sheet, in the order the sheet builds them, shown or not.
inline constexpr std::array<UINT, 21> kAllOptionPages = {kLabelsPageId,
                                                         kPrintStandardPageId,
                                                         kPrintOcxPageId,
                                                         kPrintOnFormPageId,
                                                         kPrintFmPageId,
                                                         kPrintToScalePageId,
                                                         kPrintLogoPageId,
                                                         kEditorPageId,
                                                         kTextPageId,
                                                         kStreetsPageId,
                                                         kMapLayerPageId,
                                                         kExportPageId,
                                                         kTemplatesPageId,
                                                         kFoldersPageId,
                                                         kTouchscreenPageId,
                                                         kSymbolCollectionsPageId,
                                                         kLanguagePageId,
                                                         kCheckUpdatePageId,
                                                         kZerurizsSelectionPageId,
                                                         kProxyServerPageId,
                                                         kZerurizCustomizeTextPageId};
