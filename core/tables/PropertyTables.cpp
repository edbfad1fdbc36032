/*
 * Answers lookups between numbers, names and captions from four constant tables: document
 * properties, shape properties, shape flags and the attributes of older files. Because a walk ends
 * at its first match, the order of rows decides whenever a name or caption occurs twice. Text is
 * compared without regard to case, except in ShapeFlagRowOf. Captions are held as resource numbers
 * and turned into text by Caption while a lookup runs. The lookups keep no state between calls.
 */
#include "core/tables/PropertyTables.h"

#include "afx/TextUtil.h"
#include "core/language/LoadResString.h"
#include "core/seams/model/IShape.h"
#include "markup/XmlCursor.h"

#include <array>

namespace {

// The array size is part of the declaration: a row added without raising it does not compile, and
// a size too large leaves rows with number 0 and an empty name at the end. Numbers 28 to 32 have
// no row, so lookups for them fail.
constexpr std::array<DocPropertyRow, 30> kDocProperties{{
    {1, "FsMasterFile"},      {2, "FsDescription"},      {3, "FsVersion"},         {4, "FsUpdateFrom"},
    {5, "FsXmlRoot"},         {6, "FsBusinessRules"},    {7, "FsCaseWizardHelp"},  {8, "FsCaseNameFormat"},
    {9, "FsCustSettings"},    {10, "FsImageDefaultUp"},  {11, "FsImage1Up"},       {12, "FsImage2Up"},
    {13, "FsImage4Up"},       {14, "FsImage6Up"},        {15, "FsImage8Up"},       {16, "FsImageMetadata"},
    {17, "FsAttachMetadata"}, {18, "FsImageThumbnails"}, {19, "FsGroupName"},      {20, "FsAllowedApps"},
    {21, "FsLastVal"},        {22, "DocType"},           {23, "DocVerCreated"},    {24, "DocVerLastSave"},
    {25, "DocCasebookId"},    {26, "KvdSceneBkProp"},    {27, "DocPrintSettings"}, {33, "FsGuid"},
    {34, "DocLatitude"},      {35, "DocLongitude"},
}};

// Rows are not sorted by number, so a binary search would not work, and moving a row can change
// results. Caption 8137 belongs to 11005 and to 1902, and 8113 to 11003 and 1903; a caption search
// does not get past the earlier row of each pair. Rows with an empty name still carry a caption,
// so they can be shown but not found by a name of their own.
constexpr std::array<ShapePropertyRow, 163> kShapeProperties{{
    {60, "Guid", "", 8156},
    {32, "Source", "", 8000},
    {5, "LW", "", 8001},
    {6, "LWM", "", 8002},
    {43, "unit_width", "", 8003},
    {20, "Ring", "", 8004},
    {21, "Class", "", 8005},
    {22, "Subclass", "", 8006},
    {49, "ArticName", "", 8007},
    {50, "ArticConn1", "", 8008},
    {51, "ArticConn2", "", 8009},
    {44, "unit_fill", "", 8010},
    {1, "Cmd", "", 8011},
    {2, "SubCmd", "", 8012},
    {3, "DCMode", "", 8013},
    {4, "PBIHide", "", 8014},
    {7, "SymbSetPath", "", 8015},
    {8, "File", "", 8016},
    {9, "FileName", "", 8017},
    {57, "SymbolId", "", 8018},
    {10, "SymbolText", "", 8019},
    {70, "PropBarProfName", "", 8020},
    {11, "ToolMsg", "", 8021},
    {12, "TxtPosn", "", 8022},
    {28, "Repeat", "", 8023},
    {13, "AlignToWall", "", 8024},
    {14, "TxtMult", "", 8025},
    {15, "TxtHtProp", "", 8027},
    {16, "TBox", "", 8028},
    {17, "Name", "", 8026},
    {18, "Label", "", 8029},
    {19, "Description", "", 8030},
    {23, "S1", "", 8031},
    {24, "S2", "", 8032},
    {25, "DragCursor", "", 8033},
    {26, "RotateExtra", "", 8034},
    {27, "StartLayer", "", 8035},
    {29, "TimeStamp", "", 8036},
    {30, "IconLabel", "", 8037},
    {31, "CellWidth", "", 8038},
    {33, "ExtStart", "", 8039},
    {34, "ExtStartN", "", 8040},
    {35, "ExtStartO", "", 8041},
    {36, "ExtStop", "", 8042},
    {37, "ExtStopN", "", 8043},
    {38, "ExtStopO", "", 8044},
    {39, "WallID", "", 8045},
    {40, "WallIDInt1", "", 8046},
    {41, "WallIDInt2", "", 8047},
    {42, "LastWallLen", "", 8048},
    {45, "PrtScale", "", 8049},
    {46, "PrtScaleSel", "", 8050},
    {47, "PrtBorder", "", 8051},
    {48, "PrtScaleDescrip", "", 8052},
    {52, "Group", "", 8053},
    {53, "ImageMemos", "", 8054},
    {54, "LinkScene", "", 8055},
    {84, "LinkItem", "", 8056},
    {93, "LinkIntermed", "", 8057},
    {62, "CboxBehavior", "", 8058},
    {109, "CboxSelValue", "", 8063},
    {63, "EditTable", "", 8064},
    {64, "ComboEditShow", "ComboBehavior", 8059},
    {65, "ComboComplete", "ComboAutoComp", 8060},
    {66, "ComboOutVisual", "ComboOutput", 8061},
    {67, "ComboOutData", "ComboOutput", 8062},
    {68, "ComboValueCode", "", 8066},
    {69, "ComboValueText", "", 8067},
    {82, "", "SceneType", 8065},
    {78, "", "", 8092},
    {77, "FormGroupName", "", 8069},
    {75, "FormGroupLabel", "", 8070},
    {88, "OverflowFrmNam", "", 8071},
    {59, "Format", "", 8073},
    {95, "", "", 8072},
    {79, "PdfOutlineName", "", 8074},
    {11005, "", "", 8137},
    {11003, "", "PgBreakBefore", 8113},
    {11004, "", "PgBreakAfter", 8114},
    {1117, "LegacyName", "", 8075},
    {1101, "XmlPath", "", 8076},
    {1102, "ToolTip", "", 8078},
    {1103, "Formula", "", 8079},
    {1107, "EnableRule", "", 8080},
    {1104, "PromptText", "", 8081},
    {1106, "TextAllowed", "TxtAllowed", 8104},
    {1105, "TextCase", "TxtCase", 8105},
    {1113, "RememberGroup", "", 8082},
    {1114, "ValidationRule", "ValidationRule", 8112},
    {1115, "BriefingOutput", "BriefingOutput", 8115},
    {1119, "ClassCode", "", 8083},
    {1116, "Classification", "", 8084},
    {1120, "ClassTargetRow", "", 8085},
    {1601, "CBoxGroupLabel", "", 8086},
    {1301, "BtnAction", "ButtonAction", 8077},
    {1302, "BtnImage", "", 8087},
    {1303, "BtnToolTip", "", 8088},
    {1307, "BtnDestDateFull", "", 8089},
    {1308, "BtnDestDateM", "", 8090},
    {1309, "BtnDestDateD", "", 8091},
    {1310, "BtnDestDateY", "", 8093},
    {1311, "BtnDestDateOth1", "", 8094},
    {1312, "BtnDestDateOth2", "", 8095},
    {1313, "BtnDestDateOth3", "", 8096},
    {1324, "BtnDestTime", "", 8097},
    {1315, "BtnDestGpsLat", "", 8098},
    {1316, "BtnDestGpsLong", "", 8101},
    {1317, "BtnDestGpsAlt", "", 8102},
    {1318, "BtnDestGpsMgrs", "", 8103},
    {1314, "DateTmAltDef", "", 8106},
    {1322, "BtnInsertForm", "", 8107},
    {1323, "BtnShellExecute", "", 8109},
    {1325, "BtnImageTag", "", 8110},
    {1326, "BtnInsertFrom", "", 8111},
    {1327, "BtnInsertTo", "", 8116},
    {1328, "BtnInsertAt", "", 8117},
    {1329, "BtnRowTag", "", 8118},
    {1914, "RowRememberPath", "", 8119},
    {1401, "MaxChars", "", 8120},
    {1801, "EditTableXref", "", 8121},
    {1802, "ComboSuggestion", "", 8122},
    {1803, "ComboShortList", "", 8123},
    {1204, "RichMarginPts", "", 8124},
    {1205, "RichFormatXml", "", 8125},
    {1701, "CustomImageTag", "", 8126},
    {1702, "DefaultImage", "", 8128},
    {1004, "", "", 8099},
    {1005, "", "", 8100},
    {1012, "FormOccursMin", "", 8129},
    {1013, "FormOccursMax", "", 8130},
    {1021, "FormOccursDef", "", 8131},
    {1014, "FormOrderPrio", "", 8132},
    {1015, "FormNavLabel", "", 8133},
    {1024, "", "", 8142},
    {1016, "MergePrtHost", "", 8134},
    {1003, "", "", 8108},
    {1022, "FormGuidXml", "", 8136},
    {1010, "", "", 8138},
    {1011, "", "", 8139},
    {504, "TempFormItems", "", 8141},
    {507, "", "DragDropColor", 8135},
    {5901, "", "StreetSurface", 8127},
    {1901, "FormRowType", "FormRowType", 8140},
    {1908, "FormRowAffinity", "FormRowAffinity", 8146},
    {1906, "", "", 8144},
    {1907, "", "", 8145},
    {1902, "RowOccursMax", "", 8137},
    {1903, "RowPageBrkBefor", "PgBreakBefore", 8113},
    {1911, "RowTimestampTgt", "", 8143},
    {1912, "FormRowAutoAdd", "FormRowAutoAdd", 8149},
    {1913, "RowClassRect", "", 8147},
    {508, "", "", 8148},
    {509, "", "", 8150},
    {510, "ShapeText", "", 8151},
    {505, "SymbolPath", "SymbolPath", 8185},
    {511, "ResizeDelta", "ResizeDelta", 8183},
    {512, "UnitLabel", "UnitLabel", 8184},
    {61, "LinkEvidGuid", "", 8152},
    {1121, "FormItemGUID", "", 8153},
    {114, "", "", 8179},
    {1122, "", "LatentData", 8180},
    {116, "resizeHandleType", "ResizeHandleType", 8181},
    {117, "stretchLimits", "StretchLimits", 8182},
}};

// A flag is identified by set and bit together: 0x4 is AlignToStreet in set 1, TextConstrain in
// set 5 and LnSymbStretch in set 4. Names and captions are weaker keys. IgnoreItem stands in sets
// 1 and 2, and captions 8252, 8254, 8260 and 8262 each serve two rows, so row order settles what a
// search by them finds.
constexpr std::array<ShapeFlagRow, 63> kShapeFlags{{
    {"AlignToStreet", 1, 0x4, 8200},
    {"HasFront", 1, 0x8, 8201},
    {"InheritPFC", 1, 0x1, 8202},
    {"SymmetricDrag", 1, 0x2, 8203},
    {"TextConstrain", 5, 0x4, 8205},
    {"TextNoRotate", 1, 0x10, 8206},
    {"TextInvertOK", 1, 0x20, 8207},
    {"TextFitToRect", 5, 0x1, 8209},
    {"TextFitVertical", 5, 0x2, 8210},
    {"TextBlastRadius", 5, 0x8, 8226},
    {"SnapToStreetBdr", 5, 0x10, 8221},
    {"LnSymbAxis", 4, 0x1, 8212},
    {"LnSymbStretch", 4, 0x4, 8213},
    {"LnSymbDrawAxis", 4, 0x2, 8214},
    {"LnSymbReflTerm", 1, 0x40, 8215},
    {"LnSymbStopTerm", 1, 0x80, 8216},
    {"LnSymbFillBound", 1, 0x2000000, 8251},
    {"ArticNoMergePnt", 1, 0x400, 8217},
    {"ArticProjComp", 1, 0x100, 8218},
    {"ArticBBoxExclud", 1, 0x200, 8219},
    {"ArticPaintTop", 1, 0x800, 8220},
    {"JctAtStart", 11, 0x1, 8223},
    {"JctAtStop", 11, 0x2, 8222},
    {"IconBorderDraw", 1, 0x1000, 8208},
    {"TextCalcPending", 2, 0x1, 8211},
    {"OvRideLaneWidth", 3, 0x1, 8204},
    {"CBoxChecked", 6, 0x1, 8224},
    {"TextMultiline", 6, 0x2, 8225},
    {"HideInFrmEditor", 1, 0x4000000, 8255},
    {"SuppressPrint", 1, 0x2000, 8227},
    {"PositionLocked", 1, 0x4000, 8230},
    {"SizeLocked", 1, 0x8000, 8231},
    {"RotationLocked", 1, 0x8000000, 8256},
    {"showResizeHandles", 1, 0x80000, 8237},
    {"canSelectComponents", 1, 0x100000, 8238},
    {"HideInDgmEditor", 1, 0x800000, 8249},
    {"SuppressXmlOut", 1, 0x10000000, 8246},
    {"MouseResponsive", 6, 0x10, 8229},
    {"ShowSrcName", 6, 0x40, 8232},
    {"ReadOnly", 6, 0x80, 8233},
    {"*nomatch*", 6, 0x4, 8242},
    {"LimitToList", 6, 0x200, 8241},
    {"DynamicUnique", 6, 0x8000, 8250},
    {"RememberMe", 6, 0x400, 8243},
    {"SuppressXmlVal", 6, 0x800, 8259},
    {"ShellCheck", 6, 0x2000, 8248},
    {"CaseNote", 6, 0x1000, 8247},
    {"GuidInXmlTag", 14, 0x1, 8252},
    {"AutoGrowTag", 14, 0x4, 8254},
    {"RowGuidInXml", 13, 0x1, 8252},
    {"RowTextAuto", 6, 0x10000, 8254},
    {"RowCloneEmpty", 6, 0x20000, 8257},
    {"PreventPaste", 6, 0x40000, 8258},
    {"FormShowInMngr", 2, 0x2, 8234},
    {"FormAllowDrop", 2, 0x4, 8235},
    {"ShowAlignLines", 2, 0x8, 8236},
    {"AllowDeleteNav", 2, 0x20, 8198},
    {"RestartPageNbr", 2, 0x40, 8199},
    {"RowSupPrint", 13, 0x8, 8260},
    {"RowSupPrintTag", 14, 0x8, 8260},
    {"ExcludeRowEmpty", 1, 0x20000000, 8261},
    {"IgnoreItem", 1, 0x40000000, 8262},
    {"IgnoreItem", 2, 0x80, 8262},
}};

// The value column holds the text that switches the bit on, which need not be a yes: Rotate sets
// the bit of TextNoRotate with false, and MergePaint sets that of ArticNoMergePnt with 0. Keep one
// row per attribute, because ApplyLegacyShapeFlag stops at the first row with the name and would
// not reach a second value.
constexpr std::array<LegacyFlagRow, 23> kLegacyFlags{{
    {"AlignToStreet", "true", 1, 0x4},
    {"HasFront", "true", 1, 0x8},
    {"IPFC", "1", 1, 0x1},
    {"SymDrag", "1", 1, 0x2},
    {"TxtNoGrow", "true", 5, 0x4},
    {"Rotate", "false", 1, 0x10},
    {"AllowInvert", "true", 1, 0x20},
    {"FITTEXTTORECT", "true", 5, 0x1},
    {"TxtFitV", "1", 5, 0x2},
    {"AXIS", "true", 4, 0x1},
    {"STRETCH", "true", 4, 0x4},
    {"DRAW", "true", 4, 0x2},
    {"RTERMINATOR", "true", 1, 0x40},
    {"ETERMINATOR", "true", 1, 0x80},
    {"MergePaint", "0", 1, 0x400},
    {"Projection", "1", 1, 0x100},
    {"BBExclude", "1", 1, 0x200},
    {"Paint", "top", 1, 0x800},
    {"JctStart", "1", 11, 0x1},
    {"JctStop", "1", 11, 0x2},
    {"DrawBorder", "true", 1, 0x1000},
    {"TextCalcPending", "true", 2, 0x1},
    {"LWOverride", "1", 3, 0x1},
}};

std::string Caption(std::uint32_t number)
{
  return LoadResString(number);
}

}  // namespace

// The four table functions return views of constant arrays with static storage, so the spans stay
// valid for the whole run and own nothing.
std::span<const DocPropertyRow> DocPropertyTable()
{
  return kDocProperties;
}
std::span<const ShapePropertyRow> ShapePropertyTable()
{
  return kShapeProperties;
}
std::span<const ShapeFlagRow> ShapeFlagTable()
{
  return kShapeFlags;
}
// Compares the bit for equality, not by masking: 0x3 in set 1 finds nothing although 0x1 and 0x2
// both have rows. The fallback repeats the set and bit asked for, so its caption of 0 is what
// marks a miss.
ShapeFlagRow FindShapeFlagRow(int flagSet, std::uint32_t bit)
{
  for (const ShapeFlagRow& row : kShapeFlags)
    if (row.flagSet == flagSet && row.bit == bit)
      return row;
  return ShapeFlagRow{{}, flagSet, bit, 0};
}
std::span<const LegacyFlagRow> LegacyFlagTable()
{
  return kLegacyFlags;
}

const ShapePropertyRow* FindShapePropertyRow(std::uint16_t number)
{
  for (const ShapePropertyRow& row : kShapeProperties)
    if (row.number == number)
      return &row;
  return nullptr;
}

// Success means that the number has a row, not that the row has a name: 82 returns 1 and an empty
// name, 55 returns 0. PropertyKeyName gives an empty text for both.
int GetPropertyKeyName(std::uint16_t number, std::string& name)
{
  const ShapePropertyRow* row = FindShapePropertyRow(number);
  if (!row)
    return 0;
  name = row->name;
  return 1;
}

std::string PropertyKeyName(std::uint16_t number)
{
  std::string name;
  GetPropertyKeyName(number, name);
  return name;
}

// Leaves number untouched when no row matches. A caller that may hold an empty name must test it
// first, as ShapeNumber in the property list code does, or it receives 82.
int GetPropertyKeyId(std::string_view name, std::uint16_t& number)
{
  for (const ShapePropertyRow& row : kShapeProperties)
    if (TextUtil::EqualsNoCase(row.name, name)) {
      number = row.number;
      return 1;
    }
  return 0;
}

// Zero can mean absent because the lowest number in the table is 1. An empty name still gives 82,
// not zero.
std::uint16_t PropertyKeyIdOrZero(std::string_view name)
{
  std::uint16_t number = 0;
  return GetPropertyKeyId(name, number) ? number : 0;
}

// Takes the caption, not the name, so nameless rows have a text too: 78 loads resource 8092. A
// number without a row, such as 55, becomes Property ID 55 and no resource is loaded.
std::string PropertyDisplayName(std::uint16_t number)
{
  const ShapePropertyRow* row = FindShapePropertyRow(number);
  if (!row)
    return TextUtil::Format("Property ID %d", static_cast<int>(number));
  return Caption(row->caption);
}

// Loads the caption of each row until one matches, so a miss costs 163 loads. The answer depends
// on the texts loaded at that time, which makes the number the better thing to store.
std::uint16_t FindPropertyIdByCaption(std::string_view caption)
{
  for (const ShapePropertyRow& row : kShapeProperties)
    if (TextUtil::EqualsNoCase(Caption(row.caption), caption))
      return row.number;
  return 0;
}

// Writes name on a match alone, so a caller that passes an empty string can tell a miss by it;
// DocName in the property list code relies on this.
int GetDocPropertyName(std::uint16_t number, std::string& name)
{
  for (const DocPropertyRow& row : kDocProperties)
    if (row.number == number) {
      name = row.name;
      return 1;
    }
  return 0;
}

int GetDocPropertyId(std::string_view name, std::uint16_t& number)
{
  for (const DocPropertyRow& row : kDocProperties)
    if (TextUtil::EqualsNoCase(row.name, name)) {
      number = row.number;
      return 1;
    }
  return 0;
}

// Both outputs change together and on a match alone. The set is not part of the question:
// IgnoreItem gives set 1 and 0x40000000, and its row in set 2 must be asked for through
// ShapeFlagRowOf.
int GetShapeFlagByName(std::string_view name, int& flagSet, std::uint32_t& bit)
{
  for (const ShapeFlagRow& row : kShapeFlags)
    if (TextUtil::EqualsNoCase(row.name, name)) {
      flagSet = row.flagSet;
      bit = row.bit;
      return 1;
    }
  return 0;
}

// The set settles which of two rows with one name is meant: IgnoreItem in set 2 gives bit 0x80.
ShapeFlagRow ShapeFlagRowOf(int flagSet, std::string_view name)
{
  for (const ShapeFlagRow& row : kShapeFlags)
    if (row.flagSet == flagSet && row.name == name)
      return row;
  // The fallback row keeps a view of the caller's text, not a copy, so that text must outlive the
  // row. Bit 0 tells it from a found row, as each table row has a nonzero bit.
  return ShapeFlagRow{name, flagSet, 0, 0};
}

std::string GetPropertyGroupLabel(int flagSet, std::uint32_t bit)
{
  for (const ShapeFlagRow& row : kShapeFlags)
    if (row.flagSet == flagSet && row.bit == bit)
      return Caption(row.caption);
  return {};
}

// Where rows share a caption the earlier one is returned: the text of 8252 leads to GuidInXmlTag
// in set 14, not to RowGuidInXml in set 13. On a miss both outputs keep their values.
int FindPropertyGroupLabel(std::string_view caption, int& flagSet, std::uint32_t& bit)
{
  for (const ShapeFlagRow& row : kShapeFlags)
    if (TextUtil::EqualsNoCase(Caption(row.caption), caption)) {
      flagSet = row.flagSet;
      bit = row.bit;
      return 1;
    }
  return 0;
}

int ApplyLegacyShapeFlag(std::string_view attribute, std::string_view value, IShape& shape)
{
  for (const LegacyFlagRow& row : kLegacyFlags)
    if (TextUtil::EqualsNoCase(row.attribute, attribute)) {
      // The attribute is known but its value does not set the flag: Rotate with true ends here,
      // while false goes on to set bit 0x10 of set 1. The flag is not cleared, so one set earlier
      // stays set, and the caller cannot tell this result from an unknown attribute.
      if (!TextUtil::EqualsNoCase(row.value, value))
        return 0;
      shape.SetFlag(row.flagSet, row.bit, true);
      return 1;
    }
  return 0;
}

// Rows without a name are skipped, since an element needs one; 82 and 78 are therefore missing
// from the list.
void WritePropertyIdList(XmlCursor& xml)
{
  xml.Clear();
  for (const ShapePropertyRow& row : kShapeProperties)
    if (!row.name.empty())
      xml.AddElement(row.name, std::to_string(row.number));
}

// The cast suits %d and holds while bits stay below 0x80000000, which would print as a negative
// number. IgnoreItem is written twice, as 1,1073741824 and as 2,128, so a reader must not treat
// the names as unique keys.
void WriteShapeFlagList(XmlCursor& xml)
{
  xml.Clear();
  for (const ShapeFlagRow& row : kShapeFlags)
    xml.AddElement(row.name, TextUtil::Format("%d,%d", row.flagSet, static_cast<int>(row.bit)));
}
