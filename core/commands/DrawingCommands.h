#pragma once
// The commands of drawings, their layers and their shapes: the shapes' context menus, the drawing
// tools, the painters the symbol browser hands a drawing, zoom, and the drawing's own commands. Several
// shapes' menus give one number each its own text; the comment names the usual one.

#include "afx/WinTypes.h"

namespace Commands {

// The GUID and casebook XML commands of a layer's selection and of form items.
inline constexpr UINT kClearGuid = 32789;        // "Clear GUID"
inline constexpr UINT kCreateGuid = 32790;       // "Create GUID"
inline constexpr UINT kIgnoreInXml = 32792;      // "Ignore in Casebook XML"
inline constexpr UINT kDontIgnoreInXml = 32832;  // "Don't Ignore in Casebook XML"
// The same commands of a form layout's tags.
inline constexpr UINT kTagCreateGuid = 32820;   // "Create &GUID"
inline constexpr UINT kTagClearGuid = 32822;    // "&Clear GUID"
inline constexpr UINT kTagIgnoreInXml = 32823;  // "&Ignore in Casebook XML"
inline constexpr UINT kTagKeepInXml = 32833;    // "Don't Ignore in Casebook XML"

// The drawing's commands.
inline constexpr UINT kSelectionPointer = 33001;   // "Activate Selection Pointer"
inline constexpr UINT kDrawingProperties = 33015;  // "Drawing Properties"
inline constexpr UINT kCopyDrawing = 33019;        // "Copy Drawing"
inline constexpr UINT kSaveAsImage = 33100;        // "Save as Image"
inline constexpr UINT kLayerProperties = 33135;    // "Layer Properties"
inline constexpr UINT kEraseAndStartOver = 33144;  // "Erase && Start Over"
inline constexpr UINT kSmallerText = 33387;        // the drawing's text one size down
inline constexpr UINT kLargerText = 33389;         // the drawing's text one size up
inline constexpr UINT kPlaceLink = 40016;          // places the link symbol an evidence link drop names
inline constexpr UINT kCommandPrompt = 40021;      // "Enter drawing command" (Ctrl+Shift+D)
inline constexpr UINT kLayerConsole = 40022;       // the layer's command line (Ctrl+Shift+L)
inline constexpr UINT kAddVerticalLine = 40091;    // "Add Vertical Line"
inline constexpr UINT kAddHorizontalLine = 40092;  // "Add Horizontal Line"
inline constexpr UINT kMapCaptureImage = 40100;    // a tile or ESRI map image captured into the drawing
inline constexpr UINT kMapCaptureWms = 40108;      // a WMS map image captured into the drawing
inline constexpr UINT kInsertImage = 40809;        // "Image": inserts an image file
inline constexpr UINT kInsertDxf = 40810;          // "DXF": inserts a DXF file
inline constexpr UINT kRefreshMarkers = 40828;     // refreshes the list markers and modified flag after an edit
inline constexpr UINT kSaveAsTemplate = 40834;     // "Save as Template"

// The text toolbar of the shape property sheet's text page.
inline constexpr UINT kTextBold = 33382;              // "Bold"
inline constexpr UINT kTextItalic = 33384;            // "Italic"
inline constexpr UINT kTextUnderline = 33385;         // "Underline"
inline constexpr UINT kTextAlignLeft = 33123;         // "Align Left"
inline constexpr UINT kTextCenter = 33122;            // "Center"
inline constexpr UINT kTextAlignRight = 33124;        // "Align Right"
inline constexpr UINT kTextAlignTop = 33403;          // "Align at Top"
inline constexpr UINT kTextCenterVertically = 33402;  // "Center Vertically"
inline constexpr UINT kTextAlignBottom = 33401;       // "Align at Bottom"
inline constexpr UINT kTextConstrainWidth = 33383;    // "Constrain text to width of shape"

// The shapes' context menus.
inline constexpr UINT kDelete = 33009;                // "Delete"
inline constexpr UINT kEditMeasurements = 33020;      // "Edit Measurements..."
inline constexpr UINT kEditText = 33022;              // "Edit Text"
inline constexpr UINT kFlipHorizontal = 33110;        // "Flip Horizontally"
inline constexpr UINT kFlipVertical = 33112;          // "Flip Vertically"
inline constexpr UINT kPasteReplace = 33139;          // "Paste Replace"
inline constexpr UINT kEditVertex = 33140;            // "Edit Vertex"
inline constexpr UINT kPolygonMergeSegments = 33141;  // "Merge Segments" at a polygon's vertex
inline constexpr UINT kPolygonOpen = 33142;           // "Open": a polygon into an open line
inline constexpr UINT kPolygonSplitSegment = 33143;   // "Split Segment" of a polygon
inline constexpr UINT kArcProfile = 33240;            // "&Arc"
inline constexpr UINT kToCircle = 33241;              // "&Circle"
inline constexpr UINT kToEllipse = 33242;             // "&Ellipse"
inline constexpr UINT kLineProfile = 33243;           // "&Line"
inline constexpr UINT kOffsetArcProfile = 33244;      // "&Offset Arc"
inline constexpr UINT kDoubleArcProfile = 33245;      // "&Double Arc" ("Multiple Arc" on lines)
inline constexpr UINT kToRectangle = 33246;           // "&Rectangle"
inline constexpr UINT kToSquare = 33247;              // "S&quare"
inline constexpr UINT kTripleArcProfile = 33248;      // "&Triple Arc"
inline constexpr UINT kToStructure = 33249;           // "Convert to a Structure"
inline constexpr UINT kDuplicate = 33260;             // "Duplicate"
inline constexpr UINT kAlignBottom = 33261;           // "&Bottom"
inline constexpr UINT kAlignCenter = 33263;           // "&Center"
inline constexpr UINT kAlignMiddle = 33264;           // "&Middle"
inline constexpr UINT kAlignLeft = 33265;             // "&Left"
inline constexpr UINT kAlignRight = 33266;            // "&Right"
inline constexpr UINT kAlignTop = 33267;              // "&Top"
inline constexpr UINT kBringToFront = 33280;          // "Bring to &Front"
inline constexpr UINT kSendToBack = 33281;            // "Send to &Back"
inline constexpr UINT kCloseLine = 33282;             // "Close": an open line into a closed shape
inline constexpr UINT kProperties = 33350;            // "Properties..."
inline constexpr UINT kGroup = 33351;                 // "Group"
inline constexpr UINT kShowOutlineOnly = 33352;       // "Show &Outline Only"
inline constexpr UINT kMirror = 33353;                // "Mirror"
inline constexpr UINT kFrontToBack = 33354;           // "Front to Back"
inline constexpr UINT kTopToBottom = 33355;           // "Flip" top to bottom
inline constexpr UINT kUngroup = 33356;               // "Ungroup"
inline constexpr UINT kNextView = 33381;              // the symbol's next alternate view
inline constexpr UINT kPreviousView = 33426;          // the symbol's previous alternate view
inline constexpr UINT kSplitSegment = 40080;          // "Split Segment" of a line or street
inline constexpr UINT kMergeSegments = 40081;         // "Merge Segments" of a line or street
inline constexpr UINT kToPolygon = 40097;             // "Closed S&hape"

// The rotations: 2 degrees left and right by the keyboard, then 180, left 10, 45 and 90, right 10, 45
// and 90 degrees.
inline constexpr UINT kFirstRotation = 33148;
inline constexpr UINT kRotateLeftStep = 33148;   // Ctrl+Left
inline constexpr UINT kRotateRightStep = 33149;  // Ctrl+Right
inline constexpr UINT kRotate180 = 33150;        // "Rotate 180°"
inline constexpr UINT kRotateLeft10 = 33151;     // "Rotate left 10°"
inline constexpr UINT kRotateLeft45 = 33152;     // "Left 45°"
inline constexpr UINT kRotateLeft90 = 33153;     // "Left 90°"
inline constexpr UINT kRotateRight10 = 33154;    // "Rotate Right 10°"
inline constexpr UINT kRotateRight45 = 33155;    // "Rotate Right 45°"
inline constexpr UINT kRotateRight90 = 33156;    // "Right 90°"
inline constexpr UINT kLastRotation = 33156;
// The band the window routes and enables as rotations runs one further.
inline constexpr UINT kLastRotationBand = 33157;
// The rotations of an image page's picture: 180 degrees, left 90, right 90.
inline constexpr UINT kRotateImage180 = 33158;
inline constexpr UINT kRotateImageLeft = 33159;
inline constexpr UINT kRotateImageRight = 33160;

// The line patterns of the street layer's stripe painter.
inline constexpr UINT kStripeDotted = 33358;       // "Dotted": "CIRCLE"
inline constexpr UINT kStripeDashSolid = 33359;    // "DASHSOLID"
inline constexpr UINT kStripeDoubleDash = 33360;   // "DOUBLEDASH"
inline constexpr UINT kStripeDouble = 33361;       // "DOUBLESOLID"
inline constexpr UINT kStripeHidden = 33363;       // "INVISIBLE"
inline constexpr UINT kStripeDash = 33365;         // "DASH"
inline constexpr UINT kStripeSingleSolid = 33366;  // "SINGLESOLID"
inline constexpr UINT kStripeSolidDash = 33367;    // "SOLIDDASH"

// Zoom.
inline constexpr UINT kZoomIn = 33419;                 // one step closer
inline constexpr UINT kZoomOut = 33420;                // one step farther
inline constexpr UINT kZoomToWidth = 33421;            // the page's width fills the window
inline constexpr UINT kZoomToFit = 33422;              // "Zoom to Fit"
inline constexpr UINT kZoomActual = 33423;             // actual size
inline constexpr UINT kZoomThreeQuarterWidth = 33424;  // "Zoom to ¾ Width"
inline constexpr UINT kZoomHalfWidth = 33425;          // "Zoom to ½ Width"

// The drawing tools (33800 to 33899) and the painters the symbol browser's drags hand a drawing.
inline constexpr UINT kFirstTool = 33800;
inline constexpr UINT kLastTool = 33899;
inline constexpr UINT kLsymbPaint = 33137;          // paints with the line symbol the first text names
inline constexpr UINT kArcTool = 33801;             // "Arc"
inline constexpr UINT kCalloutTool = 33803;         // "&Callout"
inline constexpr UINT kCircleTool = 33804;          // "Circle"
inline constexpr UINT kCommandButtonTool = 33805;   // draws a command button
inline constexpr UINT kCrosswalkTool = 33806;       // "Crosswalk"
inline constexpr UINT kDimensionTool = 33807;       // "&Dimension Line"
inline constexpr UINT kEllipseTool = 33808;         // "Ellipse"
inline constexpr UINT kStripeEraser = 33809;        // "Stripe Eraser"
inline constexpr UINT kLassoZoom = 33810;           // "&Lasso Zoom"
inline constexpr UINT kLineTool = 33811;            // "&Line"
inline constexpr UINT kMeasuringTapeTool = 33812;   // "&Measuring Tape"
inline constexpr UINT kParkingStallsTool = 33815;   // "Parking Stalls"
inline constexpr UINT kConnectedLinesTool = 33816;  // "Connected Lines"
inline constexpr UINT kClosedShapeTool = 33817;     // "Closed S&hape"
inline constexpr UINT kRectangleTool = 33818;       // "Rectangle"
inline constexpr UINT kSquareTool = 33820;          // "Square"
inline constexpr UINT kStreetTool = 33821;          // "Street"
inline constexpr UINT kStripeTool = 33822;          // "Stripe"
inline constexpr UINT kTextBoxTool = 33824;         // "&Text Box"
inline constexpr UINT kHighlighterTool = 33828;     // "Highlighter"
inline constexpr UINT kShapePaint = 33829;          // paints with the shape symbol the first text names
inline constexpr UINT kCropTool = 33830;            // "Crop"
inline constexpr UINT kLassoExport = 33831;         // "&Lasso Export"
inline constexpr UINT kBlastCraterTool = 33832;     // "Blast Crater"
inline constexpr UINT kStarTool = 33833;            // "Star"
inline constexpr UINT kPatternPaint = 40002;        // paints with the pattern the first text names

// The attribute panel's divider menu: the divider kind of the selected street.
inline constexpr UINT kDividerTurnLane = 33010;  // "2-Way &Left Turn Lane"
inline constexpr UINT kDividerNone = 33011;      // no divider
inline constexpr UINT kDividerPainted = 33012;   // "&Painted"
inline constexpr UINT kDividerWide = 33013;      // "&Wide"

}  // namespace Commands
