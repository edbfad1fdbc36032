#pragma once
// The system's private window messages (1724 up), and the framework's command message some of its
// controls send, each declared once with what it asks of the window it reaches and what its
// parameters carry. One number keeps one meaning for every window that receives it.

#include "afx/WinTypes.h"

namespace Messages {

// The framework's command message: a menu command or a control's command to its parent (the spinners
// send their arrows' identifiers with it), wParam the command identifier.
inline constexpr UINT kCommand = 273;

// The editor frame, its views and the drawing windows.
inline constexpr UINT kImportIntoDrawing = 1724;  // the drawing imports an image
inline constexpr UINT kIdleUpdate = 1725;         // the states of commands and panes are updated when idle
// The drawing changed; lParam points at the changed bounds (a RECT the receiver copies) or is 0.
inline constexpr UINT kDrawingChanged = 1726;
inline constexpr UINT kAutoScroll = 1728;            // one auto-scroll step of a drawing window
inline constexpr UINT kIconClick = 1729;             // an icon palette's click; wParam its kind
inline constexpr UINT kPrinterContext = 1730;        // the frame makes its printer context
inline constexpr UINT kDeletePrinterContext = 1731;  // the frame lets its printer context go
inline constexpr UINT kLayersChanged = 1733;         // the drawing's layers changed
inline constexpr UINT kZoomToRect = 1734;            // lParam a heap SRect the drawing window zooms to
inline constexpr UINT kColourPicked = 1735;          // a colour picker's choice, to its parent
// The attribute panel asks its bar to build a new panel; posted, both parameters 0.
inline constexpr UINT kRebuildPanel = 1736;
// A step of a spinner beside an edit of the attribute panel: wParam 1 up, 2 down; lParam the edit's id.
inline constexpr UINT kSpinnerStep = 1737;
// An edit lost the focus, to its parent; wParam as the edit was made.
inline constexpr UINT kEditLostFocus = 1738;
inline constexpr UINT kEditorShown = 1739;           // the modeless editor's frame was first shown
inline constexpr UINT kViewLeaving = 1746;           // the view is left
inline constexpr UINT kViewReset = 1747;             // the view is left and forgets its settings
inline constexpr UINT kOpenPage = 1748;              // wParam the kind; lParam a std::string* the handler owns
inline constexpr UINT kShowAttachment = 1763;        // lParam a std::string* (a GUID) the handler owns
inline constexpr UINT kCommandWithParameter = 1766;  // wParam a command, lParam its parameter
// A link to a casebook item was added to or restored in a drawing (wParam 1) or removed from it (0);
// lParam a new copy of the target text (std::string*), which the frame's handler takes over.
inline constexpr UINT kLinkEdited = 1767;
inline constexpr UINT kNavigatorChanged = 1771;  // the navigator bar shows the change
inline constexpr UINT kEditorClosed = 1772;      // the modeless editor's frame has closed
inline constexpr UINT kRaiseEditor = 1773;       // the modeless editor's frame comes to the front
// A file joins the casebook as an attachment: wParam a std::string* for its name or 0, lParam the
// const std::string* path; both the sender's.
inline constexpr UINT kAttachFile = 1775;
// The shown attachment opens in its external application, or is saved as a file.
inline constexpr UINT kOpenAttachmentFile = 1776;
inline constexpr UINT kSaveAttachmentFile = 1777;
// The image tools' save-as link shows the picture's name: lParam a const std::string*, valid for the call.
inline constexpr UINT kSaveAsName = 1778;
// The picture of the image page is exported: wParam 1 its original bytes, 0 the annotated picture.
inline constexpr UINT kExportPicture = 1779;
inline constexpr UINT kViewMoved = 1780;  // the view moved or scrolled: controls follow, drop lists close
inline constexpr UINT kRefit = 1781;      // a drawing window fitted to its drawing fits again
// The lasso's marked area is printed, or the export dialog opens for it; the four identifiers of its
// path come by value (kShapePath::FromMessage reads them).
inline constexpr UINT kPrintArea = 1816;
inline constexpr UINT kExportArea = 1817;
// The frame inserts a form: wParam the drawing (IDrawing*) to insert after, lParam the new drawing
// (IDrawing*), which the frame owns from then on.
inline constexpr UINT kInsertForm = 1818;
inline constexpr UINT kStepForm = 1819;          // wParam direction; lParam follow-up (low) and its parameter (high)
inline constexpr UINT kRefreshNavigator = 1822;  // the navigator shows the scenes again
inline constexpr UINT kDocumentRenamed = 1834;   // a document update: the casebook was saved under a new name
inline constexpr UINT kTestValues = 1835;        // the maintenance console's test data; lParam the number typed
inline constexpr UINT kBeforeSave = 1836;        // the casebook is about to be saved
// A casebook's identifiers were replaced: lParam the map of old to new GUID texts (a
// const std::map<std::string, std::string>*), valid for the call only.
inline constexpr UINT kGuidsReplaced = 1837;
inline constexpr UINT kLayerTab = 1854;             // wParam the layer tab chosen
inline constexpr UINT kSettingsApplied = 1858;      // the drawing's settings changed; customizations load again
inline constexpr UINT kReplaceShown = 1859;         // a scene goes: wParam the drawing to show, lParam the one expected
inline constexpr UINT kEditorDrawing = 1867;        // answers the diagram editor's drawing
inline constexpr UINT kRebuildTabs = 1868;          // the symbol bar rebuilds its layer tabs
inline constexpr UINT kSingleDocumentReuse = 1874;  // the one document's frame is reused
inline constexpr UINT kActivateModalHolder = 1875;  // the frame that holds the modal run comes to the front
inline constexpr UINT kForwardLayerTab = 1876;      // lParam non-zero passes layer-tab changes on
inline constexpr UINT kNewFromWorkbook = 1877;      // lParam a std::string* workbook path the frame owns
inline constexpr UINT kMapShow = 1884;              // the map view is shown
inline constexpr UINT kMapDone = 1885;              // back from the map view to the diagram editor
inline constexpr UINT kEditorView = 1886;           // answers the diagram editor's view
inline constexpr UINT kMapSaved = 1887;             // the map view's image is ready; wParam its two texts
inline constexpr UINT kMapImage = 1888;             // the map view's area becomes the drawing's map image
inline constexpr UINT kCloseSymbolPopups = 1889;    // the symbol bar's pop-ups close
inline constexpr UINT kMapSaveImage = 1890;         // the map view saves its image
inline constexpr UINT kMapPageLoading = 1891;       // the map page's loading state; wParam 1 when it is not loading
inline constexpr UINT kOptionsClosed = 1892;        // the drawing's properties sheet applied its change
inline constexpr UINT kMapLoadPage = 1893;          // the map view loads its page
inline constexpr UINT kTemplateReloadDone = 1894;   // the templates' reload ended

// The control-hosting tab control: a hosted push button was clicked or pressed with the space bar
// (posted to the tab control with wParam the window and lParam 1 for the space bar, then to its parent
// with wParam the button's id), and the focus moves to the next (wParam 0) or previous (1) control.
inline constexpr UINT kTabButtonPressed = 1524;
inline constexpr UINT kTabMoveFocus = 1525;
// The map options' tab control to its page: the service list's (1754) or the layer list's (1755)
// selection changed. The numbers are the form items' too; the receivers never meet.
inline constexpr UINT kMapServiceChanged = 1754;
inline constexpr UINT kMapLayerChanged = 1755;
// The folder tree to its parent: the related thumbnail list now shows the selected folder.
inline constexpr UINT kFolderShown = 1761;

// The symbol tools' dialogs and the symbol bar: select and show the first group, or the structures.
inline constexpr UINT kSelectFirstGroup = 1740;       // the first group is selected and shown
inline constexpr UINT kSelectFirstGroupAlias = 1741;  // the same, as the symbol dialog also takes it
inline constexpr UINT kSelectStructures = 1742;       // the structures' group is selected and shown
inline constexpr UINT kProcessSelection = 1848;       // the symbol dialog acts on its selection
inline constexpr UINT kSearchTextChanged = 1849;      // the search text changed
inline constexpr UINT kSymbolsChanged = 1850;         // the symbol library changed
inline constexpr UINT kActivateTool = 1869;           // wParam 0 activates the dialog, 1 deactivates it

// The form entry window and its items.
inline constexpr UINT kLinkClicked = 1749;  // a link control was clicked; wParam its identifier
// Enter the item; leave it; leave and enter the next or previous item; leave and enter the item of the
// same name in the next or previous row.
inline constexpr UINT kEnterItem = 1751;
inline constexpr UINT kLeaveItem = 1752;
inline constexpr UINT kNextItem = 1753;
inline constexpr UINT kPreviousItem = 1754;
inline constexpr UINT kNextRow = 1755;
inline constexpr UINT kPreviousRow = 1756;
inline constexpr UINT kRedrawFocusFrame = 1769;  // the hosting view was activated
// The validation strip to its form entry view, sent: go to the item of the kValidationItem* in wParam.
inline constexpr UINT kGoToValidationItem = 1770;
// The command buttons' actions.
inline constexpr UINT kCalendar = 1784;         // a date from the calendar
inline constexpr UINT kCurrentTime = 1785;      // the current date and time
inline constexpr UINT kDateDialog = 1786;       // the date and time dialog
inline constexpr UINT kStartReading = 1787;     // a GPS reading; wParam the requesting item's index
inline constexpr UINT kInsertForms = 1788;      // forms inserted after the page
inline constexpr UINT kRememberEntries = 1789;  // the entries remembered
inline constexpr UINT kForgetEntries = 1790;    // the remembered entries forgotten
inline constexpr UINT kRememberRows = 1791;     // the rows remembered
inline constexpr UINT kLoadRows = 1792;         // the remembered rows loaded
inline constexpr UINT kItemMenu = 1793;         // the item's context menu; wParam its index
// Row requests: add a dynamic row (lParam the form item id), add a form row (wParam 10 or 20, lParam the
// row id). Tab runs a queued one before it moves on.
inline constexpr UINT kAddDynamicRow = 1794;
inline constexpr UINT kAddFormRow = 1795;
inline constexpr UINT kCommandLine = 1796;  // a command line run
inline constexpr UINT kImageMenu = 1797;    // the custom image menu
inline constexpr UINT kInsertText = 1798;   // a text inserted into the target item
// The row buttons: collapse or expand, append, clone, delete, remember, load.
inline constexpr UINT kCollapseRow = 1799;
inline constexpr UINT kAppendRow = 1801;
inline constexpr UINT kCloneRow = 1802;
inline constexpr UINT kDeleteRow = 1803;
inline constexpr UINT kRememberRow = 1804;
inline constexpr UINT kLoadRow = 1805;
inline constexpr UINT kRecheckButton = 1806;  // a command button re-evaluates whether it is enabled
inline constexpr UINT kButtonDone = 1807;     // a command button's action is over
inline constexpr UINT kReadingDone = 1808;    // a GPS reading's result; lParam the block
inline constexpr UINT kRemarkWords = 1841;    // an edit control marks its misspelt words again
inline constexpr UINT kComboFullList = 1873;  // a combo control shows its whole table

// The case wizard's new case page goes back to its zeruriz step and lists the zerurizs again.
inline constexpr UINT kCaseWizardZerurizStep = 1870;

// The casebook search: the page to its thread (start with lParam a kSearchStart* the thread takes
// over, stop), the thread to itself (wParam the index of the casebook to search next), and the thread
// to the page (wParam the index; lParam a kSearchProgress* or a kSearchData* the page takes over).
inline constexpr UINT kStartSearch = 1823;
inline constexpr UINT kStopSearch = 1824;
inline constexpr UINT kSearchStep = 1825;
inline constexpr UINT kSearchProgress = 1826;
inline constexpr UINT kSearchResult = 1827;

// The case wizard's server page to itself after it became active: give the focus to the control
// whose identifier lParam holds.
inline constexpr UINT kExplorerFocus = 1833;

// The camera manager to the camera tool that asked for a picture: the camera's picture is in a new
// file, to replace the picture shown (1880) or to be a new attachment (1881); lParam a heap
// std::string with its path, which the receiver owns, wParam 0.
inline constexpr UINT kRecapturedPicture = 1880;
inline constexpr UINT kCapturedNewPicture = 1881;

// The desktop's device notice, which the device layer posts to each window registered for it; wParam
// tells what happened (a device arrived, or its removal is complete), lParam is 0.
inline constexpr UINT kDeviceChange = 0x0219;
inline constexpr WPARAM kDeviceArrival = 0x8000;
inline constexpr WPARAM kDeviceRemoveComplete = 0x8004;

}  // namespace Messages
