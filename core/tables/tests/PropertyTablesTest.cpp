/*
 * Checks the property, flag and legacy attribute tables row by row, then the lookups and XML
 * listings that answer from them. The row tests hold a literal copy of each table in table order,
 * since that order decides which of two equal names or captions a lookup returns and how the
 * listings come out. Lookup tests run on a fixture with a handful of fake captions, while the two
 * caption tests read the real strings file under the directory named by QUENDA_SOURCE_DIR. A shape
 * property row that is added or moved therefore needs the same change in its literal copy and in
 * the list of caption texts.
 */
#include "core/tables/PropertyTables.h"

#include "core/testing/ZerurizFakes.h"
#include "markup/XmlCursor.h"
#include "tests/support/FakeStringTable.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>

namespace {

// Supplies the lookup tests with a few known captions. GoogleTest builds a new fixture object for
// each test, so no test sees strings changed by another. The caption tests further down use plain
// TEST under the suite name PropertyTables, because GoogleTest does not accept TEST and TEST_F
// under one suite name.
class PropertyTablesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The numbers are captions that the tables carry: 8026 belongs to property 17, 8156 to 60,
    // 8065 to 82, 8113 to both 11003 and 1903, 8242 to bit 0x4 of flag set 6, 8262 to both
    // IgnoreItem rows and 8234 to FormShowInMngr. A new lookup case that expects a caption text
    // needs its string here too. The map is a temporary, which the range-for keeps alive until the
    // loop ends.
    for (const auto& [number, text] : std::map<UINT, std::string>{{8026, "Name"},
                                                                  {8156, "GUID"},
                                                                  {8065, "Scene Type"},
                                                                  {8113, "Page Break Before"},
                                                                  {8242, "Value is Required"},
                                                                  {8262, "Ignore in Vantrix XML"},
                                                                  {8234, "Show Form in Case Manager"}})
      m_strings.Set(number, text);
  }

  // A member and not a local of SetUp, so that it is still alive while the test body runs the
  // lookups. Those take no string table as an argument.
  FakeStringTable m_strings;
};

// Goes through the document, shape, flag and legacy tables in turn. A wrong row count is fatal and
// ends the whole test, so the tables after it are not compared until the count is right; a wrong
// field is only recorded, and the remaining rows are still checked.
TEST_F(PropertyTablesTest, TablesHaveTheirRowsInOrder)
{
  const struct {
    // Document numbers run from 1 to 27 and go on at 33 to 35. They are counted apart from the
    // shape properties: 22 is DocType here and Subclass in the shape table, so a number means
    // something only together with its table.
    std::uint16_t number;
    const char* name;
  } docRows[] = {{1, "FsMasterFile"},      {2, "FsDescription"},      {3, "FsVersion"},         {4, "FsUpdateFrom"},
                 {5, "FsXmlRoot"},         {6, "FsBusinessRules"},    {7, "FsCaseWizardHelp"},  {8, "FsCaseNameFormat"},
                 {9, "FsCustSettings"},    {10, "FsImageDefaultUp"},  {11, "FsImage1Up"},       {12, "FsImage2Up"},
                 {13, "FsImage4Up"},       {14, "FsImage6Up"},        {15, "FsImage8Up"},       {16, "FsImageMetadata"},
                 {17, "FsAttachMetadata"}, {18, "FsImageThumbnails"}, {19, "FsGroupName"},      {20, "FsAllowedApps"},
                 {21, "FsLastVal"},        {22, "DocType"},           {23, "DocVerCreated"},    {24, "DocVerLastSave"},
                 {25, "DocCasebookId"},    {26, "KvdSceneBkProp"},    {27, "DocPrintSettings"}, {33, "FsGuid"},
                 {34, "DocLatitude"},      {35, "DocLongitude"}};
  // The loop below indexes both lists with the same i, so unequal lengths must stop the test
  // before one of them is read past its end.
  ASSERT_EQ(DocPropertyTable().size(), std::size(docRows));
  for (std::size_t i = 0; i < std::size(docRows); ++i) {
    EXPECT_EQ(DocPropertyTable()[i].number, docRows[i].number) << "row " << i;
    EXPECT_EQ(DocPropertyTable()[i].name, docRows[i].name) << "row " << i;
  }

  // Number, name and edit table of every row; an empty name or edit table is none.
  const struct {
    // The order is not numeric, as the start 60, 32, 5 shows, and must not be sorted. Row 82 is
    // the first with an empty name, which makes it the answer to a lookup of the empty name, and
    // 11003 stands before 1903, which makes it the answer for the caption the two share.
    std::uint16_t number;
    const char* name;
    // Name and edit table are independent of each other: 82 has an edit table but no name, 17 has
    // a name but no edit table, and 78 has neither. An edit table can also serve several rows, as
    // ComboOutput does for 66 and 67.
    const char* editTable;
  } shapeRows[] = {{60, "Guid", ""},
                   {32, "Source", ""},
                   {5, "LW", ""},
                   {6, "LWM", ""},
                   {43, "unit_width", ""},
                   {20, "Ring", ""},
                   {21, "Class", ""},
                   {22, "Subclass", ""},
                   {49, "ArticName", ""},
                   {50, "ArticConn1", ""},
                   {51, "ArticConn2", ""},
                   {44, "unit_fill", ""},
                   {1, "Cmd", ""},
                   {2, "SubCmd", ""},
                   {3, "DCMode", ""},
                   {4, "PBIHide", ""},
                   {7, "SymbSetPath", ""},
                   {8, "File", ""},
                   {9, "FileName", ""},
                   {57, "SymbolId", ""},
                   {10, "SymbolText", ""},
                   {70, "PropBarProfName", ""},
                   {11, "ToolMsg", ""},
                   {12, "TxtPosn", ""},
                   {28, "Repeat", ""},
                   {13, "AlignToWall", ""},
                   {14, "TxtMult", ""},
                   {15, "TxtHtProp", ""},
                   {16, "TBox", ""},
                   {17, "Name", ""},
                   {18, "Label", ""},
                   {19, "Description", ""},
                   {23, "S1", ""},
                   {24, "S2", ""},
                   {25, "DragCursor", ""},
                   {26, "RotateExtra", ""},
                   {27, "StartLayer", ""},
                   {29, "TimeStamp", ""},
                   {30, "IconLabel", ""},
                   {31, "CellWidth", ""},
                   {33, "ExtStart", ""},
                   {34, "ExtStartN", ""},
                   {35, "ExtStartO", ""},
                   {36, "ExtStop", ""},
                   {37, "ExtStopN", ""},
                   {38, "ExtStopO", ""},
                   {39, "WallID", ""},
                   {40, "WallIDInt1", ""},
                   {41, "WallIDInt2", ""},
                   {42, "LastWallLen", ""},
                   {45, "PrtScale", ""},
                   {46, "PrtScaleSel", ""},
                   {47, "PrtBorder", ""},
                   {48, "PrtScaleDescrip", ""},
                   {52, "Group", ""},
                   {53, "ImageMemos", ""},
                   {54, "LinkScene", ""},
                   {84, "LinkItem", ""},
                   {93, "LinkIntermed", ""},
                   {62, "CboxBehavior", ""},
                   {109, "CboxSelValue", ""},
                   {63, "EditTable", ""},
                   {64, "ComboEditShow", "ComboBehavior"},
                   {65, "ComboComplete", "ComboAutoComp"},
                   {66, "ComboOutVisual", "ComboOutput"},
                   {67, "ComboOutData", "ComboOutput"},
                   {68, "ComboValueCode", ""},
                   {69, "ComboValueText", ""},
                   {82, "", "SceneType"},
                   {78, "", ""},
                   {77, "FormGroupName", ""},
                   {75, "FormGroupLabel", ""},
                   {88, "OverflowFrmNam", ""},
                   {59, "Format", ""},
                   {95, "", ""},
                   {79, "PdfOutlineName", ""},
                   {11005, "", ""},
                   {11003, "", "PgBreakBefore"},
                   {11004, "", "PgBreakAfter"},
                   {1117, "LegacyName", ""},
                   {1101, "XmlPath", ""},
                   {1102, "ToolTip", ""},
                   {1103, "Formula", ""},
                   {1107, "EnableRule", ""},
                   {1104, "PromptText", ""},
                   {1106, "TextAllowed", "TxtAllowed"},
                   {1105, "TextCase", "TxtCase"},
                   {1113, "RememberGroup", ""},
                   {1114, "ValidationRule", "ValidationRule"},
                   {1115, "BriefingOutput", "BriefingOutput"},
                   {1119, "ClassCode", ""},
                   {1116, "Classification", ""},
                   {1120, "ClassTargetRow", ""},
                   {1601, "CBoxGroupLabel", ""},
                   {1301, "BtnAction", "ButtonAction"},
                   {1302, "BtnImage", ""},
                   {1303, "BtnToolTip", ""},
                   {1307, "BtnDestDateFull", ""},
                   {1308, "BtnDestDateM", ""},
                   {1309, "BtnDestDateD", ""},
                   {1310, "BtnDestDateY", ""},
                   {1311, "BtnDestDateOth1", ""},
                   {1312, "BtnDestDateOth2", ""},
                   {1313, "BtnDestDateOth3", ""},
                   {1324, "BtnDestTime", ""},
                   {1315, "BtnDestGpsLat", ""},
                   {1316, "BtnDestGpsLong", ""},
                   {1317, "BtnDestGpsAlt", ""},
                   {1318, "BtnDestGpsMgrs", ""},
                   {1314, "DateTmAltDef", ""},
                   {1322, "BtnInsertForm", ""},
                   {1323, "BtnShellExecute", ""},
                   {1325, "BtnImageTag", ""},
                   {1326, "BtnInsertFrom", ""},
                   {1327, "BtnInsertTo", ""},
                   {1328, "BtnInsertAt", ""},
                   {1329, "BtnRowTag", ""},
                   {1914, "RowRememberPath", ""},
                   {1401, "MaxChars", ""},
                   {1801, "EditTableXref", ""},
                   {1802, "ComboSuggestion", ""},
                   {1803, "ComboShortList", ""},
                   {1204, "RichMarginPts", ""},
                   {1205, "RichFormatXml", ""},
                   {1701, "CustomImageTag", ""},
                   {1702, "DefaultImage", ""},
                   {1004, "", ""},
                   {1005, "", ""},
                   {1012, "FormOccursMin", ""},
                   {1013, "FormOccursMax", ""},
                   {1021, "FormOccursDef", ""},
                   {1014, "FormOrderPrio", ""},
                   {1015, "FormNavLabel", ""},
                   {1024, "", ""},
                   {1016, "MergePrtHost", ""},
                   {1003, "", ""},
                   {1022, "FormGuidXml", ""},
                   {1010, "", ""},
                   {1011, "", ""},
                   {504, "TempFormItems", ""},
                   {507, "", "DragDropColor"},
                   {5901, "", "StreetSurface"},
                   {1901, "FormRowType", "FormRowType"},
                   {1908, "FormRowAffinity", "FormRowAffinity"},
                   {1906, "", ""},
                   {1907, "", ""},
                   {1902, "RowOccursMax", ""},
                   {1903, "RowPageBrkBefor", "PgBreakBefore"},
                   {1911, "RowTimestampTgt", ""},
                   {1912, "FormRowAutoAdd", "FormRowAutoAdd"},
                   {1913, "RowClassRect", ""},
                   {508, "", ""},
                   {509, "", ""},
                   {510, "ShapeText", ""},
                   {505, "SymbolPath", "SymbolPath"},
                   {511, "ResizeDelta", "ResizeDelta"},
                   {512, "UnitLabel", "UnitLabel"},
                   {61, "LinkEvidGuid", ""},
                   {1121, "FormItemGUID", ""},
                   {114, "", ""},
                   {1122, "", "LatentData"},
                   {116, "resizeHandleType", "ResizeHandleType"},
                   {117, "stretchLimits", "StretchLimits"}};
  ASSERT_EQ(ShapePropertyTable().size(), std::size(shapeRows));
  for (std::size_t i = 0; i < std::size(shapeRows); ++i) {
    const ShapePropertyRow& row = ShapePropertyTable()[i];
    // The messages give the row index and not the property number, because the number is itself
    // one of the compared fields.
    EXPECT_EQ(row.number, shapeRows[i].number) << "row " << i;
    EXPECT_EQ(row.name, shapeRows[i].name) << "row " << i;
    EXPECT_EQ(row.editTable, shapeRows[i].editTable) << "row " << i;
    // Captions stay within the property caption range.
    EXPECT_GE(row.caption, 8000u) << "row " << i;
    // Both ends of the range are in use: 8000 is the caption of property 32 and 8185 that of 505.
    // A property with a higher caption needs this bound raised, and the numbers from 8198 on are
    // already taken by flag captions.
    EXPECT_LE(row.caption, 8185u) << "row " << i;
  }
  // The captions of the rows with an edit table, and of a few others; two captions serve two rows.
  const std::pair<std::uint16_t, std::uint32_t> captions[] = {
      {64, 8059},   {65, 8060},   {66, 8061},   {67, 8062},   {82, 8065},    {11003, 8113}, {11004, 8114}, {1106, 8104},
      {1105, 8105}, {1114, 8112}, {1115, 8115}, {1301, 8077}, {507, 8135},   {5901, 8127},  {1901, 8140},  {1908, 8146},
      {1903, 8113}, {1912, 8149}, {505, 8185},  {511, 8183},  {512, 8184},   {1122, 8180},  {116, 8181},   {117, 8182},
      {60, 8156},   {32, 8000},   {5, 8001},    {17, 8026},   {11005, 8137}, {1902, 8137}};
  for (const auto& [number, caption] : captions) {
    // Looks rows up by number, so this list needs no particular order and also exercises the
    // search. The result is null for a number without a row, hence the fatal check before the
    // caption is read.
    const ShapePropertyRow* row = FindShapePropertyRow(number);
    ASSERT_NE(row, nullptr) << number;
    EXPECT_EQ(row->caption, caption) << number;
  }

  const struct {
    const char* name;
    // Set and bit together identify a flag. The bit alone does not: 0x1 is InheritPFC in set 1 and
    // TextFitToRect in set 5. No pair of set and bit occurs twice in this list, and a new flag has
    // to keep it so. The name is weaker, as IgnoreItem stands for a flag in set 1 and another in
    // set 2.
    int flagSet;
    // A mask with a single bit set, not a bit position: 0x2000000 stands for bit 25. The highest
    // one here is 0x40000000, bit 30.
    std::uint32_t bit;
    // Flag captions lie between 8198 and 8262, above those of the properties. Four of them serve
    // two flags: 8252, 8254, 8260 and 8262. A caption is therefore no unique key for a flag.
    std::uint32_t caption;
  } flagRows[] = {{"AlignToStreet", 1, 0x4, 8200},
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
                  {"IgnoreItem", 2, 0x80, 8262}};
  // Besides guarding the index, the count catches a flag appended to the table without a row here,
  // which the loop alone would not notice.
  ASSERT_EQ(ShapeFlagTable().size(), std::size(flagRows));
  for (std::size_t i = 0; i < std::size(flagRows); ++i) {
    const ShapeFlagRow& row = ShapeFlagTable()[i];
    EXPECT_EQ(row.name, flagRows[i].name) << "row " << i;
    EXPECT_EQ(row.flagSet, flagRows[i].flagSet) << "row " << i;
    EXPECT_EQ(row.bit, flagRows[i].bit) << "row " << i;
    EXPECT_EQ(row.caption, flagRows[i].caption) << "row " << i;
  }

  const struct {
    // A row matches an attribute together with one value, and the flag can mean the opposite of
    // the attribute. Rotate with false stands for bit 0x10 of set 1, which the flag table calls
    // TextNoRotate, and MergePaint with 0 stands for 0x400, ArticNoMergePnt. The value column must
    // therefore not be read as a plain yes.
    const char* attribute;
    const char* value;
    int flagSet;
    // Each pair of set and bit here is also a row of the flag table, and the rows follow the order
    // of that table. Flags without an attribute of this kind, such as TextBlastRadius, are left
    // out.
    std::uint32_t bit;
  } legacyRows[] = {{"AlignToStreet", "true", 1, 0x4},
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
                    {"LWOverride", "1", 3, 0x1}};
  ASSERT_EQ(LegacyFlagTable().size(), std::size(legacyRows));
  for (std::size_t i = 0; i < std::size(legacyRows); ++i) {
    const LegacyFlagRow& row = LegacyFlagTable()[i];
    EXPECT_EQ(row.attribute, legacyRows[i].attribute) << "row " << i;
    EXPECT_EQ(row.value, legacyRows[i].value) << "row " << i;
    EXPECT_EQ(row.flagSet, legacyRows[i].flagSet) << "row " << i;
    EXPECT_EQ(row.bit, legacyRows[i].bit) << "row " << i;
  }
}

// Every caption the tables name is a string of the English resource sources.
TEST(PropertyTables, CaptionsAreInTheStringTable)
{
  // The strings come from the source tree and not from a built resource, so whoever runs the test
  // has to set this variable to the directory that contains resources.
  const char* sourceDir = std::getenv("QUENDA_SOURCE_DIR");
  // Fatal because the path below is built from this pointer, and building a path from a null
  // pointer is undefined.
  ASSERT_NE(sourceDir, nullptr);
  std::ifstream in(std::filesystem::path(sourceDir) / "resources" / "strings.txt");
  // A stream that fails to open does not throw. Without this stop the set would stay empty and
  // each row would be reported as lacking its caption, which hides the real cause.
  ASSERT_TRUE(in);
  // Only the numbers matter in this test. In a set the count of a number is 0 or 1, so a number
  // listed twice in the file still gives the expected 1.
  std::set<std::uint32_t> strings;
  // Keeps the leading number of each line that starts with a digit: for 8026, a tab and Name,
  // stoul stops at the tab and returns 8026. The checks before it are needed in this order.
  // Calling front on an empty line is undefined, and stoul throws on text without a number. The
  // cast is there because isdigit is undefined for negative char values.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front())))
      strings.insert(static_cast<std::uint32_t>(std::stoul(line)));
  // Failures here are not fatal, so one run lists all the missing captions of both tables.
  for (const ShapePropertyRow& row : ShapePropertyTable())
    EXPECT_EQ(strings.count(row.caption), 1u) << row.number << " caption " << row.caption;
  for (const ShapeFlagRow& row : ShapeFlagTable())
    EXPECT_EQ(strings.count(row.caption), 1u) << row.name << " caption " << row.caption;
}

// The caption text of every shape property row in the English resource sources, in table order. 61
// has a caption string without text; 1117 has a neutral caption.
TEST(PropertyTables, CaptionTextsOfTheEnglishStrings)
{
  const char* sourceDir = std::getenv("QUENDA_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr);
  std::ifstream in(std::filesystem::path(sourceDir) / "resources" / "strings.txt");
  ASSERT_TRUE(in);
  // Unlike the test above, this one keeps the text as well, keyed by caption number. If a number
  // is listed twice, the later line wins.
  std::map<std::uint32_t, std::string> strings;
  // Here a line must also contain a tab, since the text begins after it. A found tab proves that
  // the line is not empty, so front can be called after that check. Everything behind the first
  // tab is kept, trailing blanks included, which is why the expected text for 1315 ends with a
  // space.
  for (std::string line; std::getline(in, line);)
    if (const std::size_t tab = line.find('\t');
        tab != std::string::npos && std::isdigit(static_cast<unsigned char>(line.front())))
      strings[static_cast<std::uint32_t>(std::stoul(line))] = line.substr(tab + 1);
  // Texts are not unique. 11003 and 1903 both read Page Break Before, 11005 and 1902 share the
  // text about the row count, and 1325 and 1701 are both Custom Image Tag. The property number is
  // what tells such rows apart in a failure.
  const std::pair<std::uint16_t, const char*> captions[] = {{60, "GUID"},
                                                            {32, "Source"},
                                                            {5, "Line Weight"},
                                                            {6, "Line Weight Mgmt"},
                                                            {43, "Unit Width"},
                                                            {20, "Ring"},
                                                            {21, "Class"},
                                                            {22, "Subclass"},
                                                            {49, "Artic Name"},
                                                            {50, "Artic Conn 1"},
                                                            {51, "Artic Conn 2"},
                                                            {44, "Unit Fill"},
                                                            {1, "Command"},
                                                            {2, "SubCommand"},
                                                            {3, "Double Click Mode"},
                                                            {4, "Prop Bar Disable"},
                                                            {7, "Symbol set path"},
                                                            {8, "File"},
                                                            {9, "Filename"},
                                                            {57, "Symbol ID"},
                                                            {10, "Symbol text"},
                                                            {70, "Property Bar Profile Name"},
                                                            {11, "Symbol tooltip"},
                                                            {12, "Text Position"},
                                                            {28, "Repeat"},
                                                            {13, "Wall Alignment"},
                                                            {14, "Multi Text Box"},
                                                            {15, "Proposed Text Ht"},
                                                            {16, "Tbox"},
                                                            {17, "Name"},
                                                            {18, "Label"},
                                                            {19, "Description"},
                                                            {23, "S1"},
                                                            {24, "S2"},
                                                            {25, "Drag Cursor"},
                                                            {26, "Extra Rotation"},
                                                            {27, "Start Layer"},
                                                            {29, "Time stamp"},
                                                            {30, "Icon Label"},
                                                            {31, "Icon Cell Width"},
                                                            {33, "EXTSTART"},
                                                            {34, "EXTSTARTN"},
                                                            {35, "EXTSTARTO"},
                                                            {36, "EXTSTOP"},
                                                            {37, "EXTSTOPN"},
                                                            {38, "EXTSTOPO"},
                                                            {39, "Wall ID"},
                                                            {40, "Wall ID Int1"},
                                                            {41, "Wall ID Int2"},
                                                            {42, "Last Wall Length"},
                                                            {45, "Print Scale"},
                                                            {46, "Print Scale Sel"},
                                                            {47, "Print Border"},
                                                            {48, "Print Scale Descrip"},
                                                            {52, "Group"},
                                                            {53, "Image Memos"},
                                                            {54, "Link Page Name"},
                                                            {84, "Link Item Name"},
                                                            {93, "Link Intermediary"},
                                                            {62, "Behavior (1=Circle, 2=Ellipse)"},
                                                            {109, "XML data value when selected"},
                                                            {63, "Edit Table Name"},
                                                            {64, "Show in combo drop list"},
                                                            {65, "Autocomplete behavior"},
                                                            {66, "Display and Print"},
                                                            {67, "Data Output"},
                                                            {68, "Code Value"},
                                                            {69, "Text Value"},
                                                            {82, "Scene Type"},
                                                            {78, "Form Group ID"},
                                                            {77, "Form Group Name"},
                                                            {75, "Form Group Label"},
                                                            {88, "Overflow Form Name"},
                                                            {59, "Output Format"},
                                                            {95, "Master Zeruriz Attachment Item Name"},
                                                            {79, "PDF Outline Name"},
                                                            {11005, "Row Count Max (blank = no max)"},
                                                            {11003, "Page Break Before"},
                                                            {11004, "Page Break After"},
                                                            {1117, "Legacy Name"},
                                                            {1101, "XML Path"},
                                                            {1102, "Context help"},
                                                            {1103, "Formula"},
                                                            {1107, "Enable Rule Name"},
                                                            {1104, "Pre-entry prompt"},
                                                            {1106, "Characters Allowed"},
                                                            {1105, "Text Case"},
                                                            {1113, "Remember Group Name"},
                                                            {1114, "Validation Rule"},
                                                            {1115, "Include in Briefing"},
                                                            {1119, "Classification code"},
                                                            {1116, "Classification text"},
                                                            {1120, "Classification provider for row"},
                                                            {1601, "Group Label"},
                                                            {1301, "Button Action"},
                                                            {1302, "Button Image"},
                                                            {1303, "ToolTip Message"},
                                                            {1307, "Item name - full date"},
                                                            {1308, "Item name - month"},
                                                            {1309, "Item name - day"},
                                                            {1310, "Item name - year"},
                                                            {1311, "Item name - other target 1"},
                                                            {1312, "Item name - other target 2"},
                                                            {1313, "Item name - other target 3"},
                                                            {1324, "Item name - Time"},
                                                            {1315, "Item name - Latitude "},
                                                            {1316, "Item name - Longitude"},
                                                            {1317, "Item name - Altitude"},
                                                            {1318, "Item name - MGRS (milgrid)"},
                                                            {1314, "Item name - default provider"},
                                                            {1322, "Name of the form to be inserted"},
                                                            {1323, "Item name - shell execute command line"},
                                                            {1325, "Custom Image Tag"},
                                                            {1326, "Item name - insert source"},
                                                            {1327, "Item name - insert destination"},
                                                            {1328, "Insert at (start/end/bookmark)"},
                                                            {1329, "Tag Name of Row"},
                                                            {1914, "Row Remember data file path"},
                                                            {1401, "Max Length"},
                                                            {1801, "Edit Table Cross Reference Source"},
                                                            {1802, "Combo Suggestion"},
                                                            {1803, "Short List Code Values (eg A1,A3)"},
                                                            {1204, "Border/Text margin (pts)"},
                                                            {1205, "XML Output Fmt (1 = Rich Text)"},
                                                            {1701, "Custom Image Tag"},
                                                            {1702, "Default image file"},
                                                            {1004, "Vertical Alignment Lines"},
                                                            {1005, "Horizontal Alignment Lines"},
                                                            {1012, "Form Occurrence Minimum"},
                                                            {1013, "Form Occurrence Maximum"},
                                                            {1021, "Form Occurrence Default"},
                                                            {1014, "Form Order Priority"},
                                                            {1015, "Navigator Label Format"},
                                                            {1024, "Parent Form Name"},
                                                            {1016, "Output Host Form"},
                                                            {1003, "Name in Zeruriz"},
                                                            {1022, "Form GUID XML path"},
                                                            {1010, "Form Width (inches, blank = 8.5)"},
                                                            {1011, "Form Height (inches, blank = 11)"},
                                                            {504, "Temporary Form Item XML"},
                                                            {507, "Drag/Drop Color Support"},
                                                            {5901, "Street Surface"},
                                                            {1901, "Row Type"},
                                                            {1908, "Row Affinity"},
                                                            {1906, "Row Index"},
                                                            {1907, "Row Count"},
                                                            {1902, "Row Count Max (blank = no max)"},
                                                            {1903, "Page Break Before"},
                                                            {1911, "Row timestamp item name(s)"},
                                                            {1912, "Automatically add new row"},
                                                            {1913, "Classification rectangle"},
                                                            {508, "Row Key"},
                                                            {509, "Collapsed-by Row Key"},
                                                            {510, "ShapeText"},
                                                            {505, "Symbol Path"},
                                                            {511, "Resize Delta"},
                                                            {512, "Unit Label"},
                                                            {61, ""},
                                                            {1121, "Casebook XML GUID"},
                                                            {114, "Form GUID"},
                                                            {1122, "Latent Data"},
                                                            {116, "Resize Handle Type"},
                                                            {117, "Stretch Limits (Articulating Symbol)"}};
  // The pairs stand in table order and are matched by index, so a row added to the table needs its
  // pair at the same place in this list.
  ASSERT_EQ(ShapePropertyTable().size(), std::size(captions));
  for (std::size_t i = 0; i < std::size(captions); ++i) {
    const ShapePropertyRow& row = ShapePropertyTable()[i];
    // Fatal, unlike the text comparison: once one number is out of step, the pairs after it would
    // be matched with the wrong rows and fill the log with false differences.
    ASSERT_EQ(row.number, captions[i].first) << "row " << i;
    // The index operator gives an empty string for a number that was not read, so the empty text
    // expected for 61 does not prove that its string exists. The test above covers that.
    EXPECT_EQ(strings[row.caption], captions[i].second) << row.number << " caption " << row.caption;
  }
}

// Two styles of answer are covered. The Get functions return 1 or 0 and pass the result through a
// reference, while PropertyKeyIdOrZero and FindPropertyIdByCaption return the number itself and
// use 0 for no match. That works because no shape property has the number 0.
TEST_F(PropertyTablesTest, PropertyLookups)
{
  std::uint16_t number = 0;
  // An empty name is not refused. It matches the first row whose name is empty, which is 82 in
  // table order, so a caller that wants a named property has to rule out the empty string itself.
  EXPECT_EQ(GetPropertyKeyId("", number), 1);
  EXPECT_EQ(number, 82);
  // Names match without regard to case: the table spells this one FormGroupName.
  EXPECT_EQ(PropertyKeyIdOrZero("FORMGROUPNAME"), 77);
  EXPECT_EQ(PropertyKeyIdOrZero("NoSuchProperty"), 0);

  // A marker value, to show that a failed lookup leaves the caller's string alone.
  std::string name = "untouched";
  EXPECT_EQ(GetPropertyKeyName(9999, name), 0);
  EXPECT_EQ(name, "untouched");
  // Row 1003 exists but has no name, so the lookup succeeds and replaces the marker with an empty
  // string. Only the return value separates a row without a name from a missing row.
  EXPECT_EQ(GetPropertyKeyName(1003, name), 1);
  EXPECT_EQ(name, "");
  EXPECT_EQ(PropertyKeyName(17), "Name");

  // The display name comes from the caption and not from the name column: 82 has no name but shows
  // Scene Type. A number without a row still gets a readable text, made from the number, so 9999
  // gives Property ID 9999.
  const struct {
    std::uint16_t number;
    const char* caption;
  } captions[] = {
      {17, "Name"}, {60, "GUID"}, {82, "Scene Type"}, {1903, "Page Break Before"}, {9999, "Property ID 9999"}};
  for (const auto& c : captions)
    EXPECT_EQ(PropertyDisplayName(c.number), c.caption) << c.number;

  // Caption 8113 belongs to 11003 and 1903. The search ignores case and returns 11003, the earlier
  // of the two in the table, so 1903 cannot be reached through this caption.
  EXPECT_EQ(FindPropertyIdByCaption("page break BEFORE"), 11003);
  EXPECT_EQ(FindPropertyIdByCaption("guid"), 60);
  EXPECT_EQ(FindPropertyIdByCaption("Nothing like it"), 0);

  // The row itself is returned by pointer, which gives access to fields that the other lookups do
  // not return, such as the edit table.
  const ShapePropertyRow* combo = FindShapePropertyRow(64);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->editTable, "ComboBehavior");
}

TEST_F(PropertyTablesTest, DocumentPropertyLookups)
{
  std::string name;
  EXPECT_EQ(GetDocPropertyName(22, name), 1);
  EXPECT_EQ(name, "DocType");
  // Number 28 falls into the gap between 27 and 33 of the document table.
  EXPECT_EQ(GetDocPropertyName(28, name), 0);
  std::uint16_t number = 0;
  // The case of the name is ignored here as well: the table has FsGuid.
  EXPECT_EQ(GetDocPropertyId("fsguid", number), 1);
  EXPECT_EQ(number, 33);
  // Guid is the name of shape property 60. The document lookup neither falls back to the shape
  // table nor accepts a part of FsGuid.
  EXPECT_EQ(GetDocPropertyId("Guid", number), 0);
}

TEST_F(PropertyTablesTest, FlagLookups)
{
  // IgnoreItem stands in the table twice, and a lookup by name gives the first row, set 1 with
  // 0x40000000; the flag in set 2 cannot be found this way. The asterisks of *nomatch* are plain
  // characters of the name and no wildcards, so nomatch without them is not found.
  const struct {
    const char* name;
    int found;
    int flagSet;
    std::uint32_t bit;
  } byName[] = {{"IgnoreItem", 1, 1, 0x40000000}, {"ignoreitem", 1, 1, 0x40000000},
                {"*nomatch*", 1, 6, 0x4},         {"nomatch", 0, 0, 0},
                {"ShellCheck", 1, 6, 0x2000},     {"SpellCheck", 0, 0, 0},
                {"FormShowInMngr", 1, 2, 0x2}};
  for (const auto& c : byName) {
    // Fresh zeros for each case. Otherwise the values of the case before would remain, and a name
    // that is not found could not be checked against 0 and 0.
    int flagSet = 0;
    std::uint32_t bit = 0;
    EXPECT_EQ(GetShapeFlagByName(c.name, flagSet, bit), c.found) << c.name;
    EXPECT_EQ(flagSet, c.flagSet) << c.name;
    EXPECT_EQ(bit, c.bit) << c.name;
  }

  // The reverse lookup needs both set and bit, which lets it reach the second IgnoreItem row that
  // the search by name does not return. Its label comes from caption 8262 of the fixture.
  EXPECT_EQ(GetPropertyGroupLabel(2, 0x80), "Ignore in Vantrix XML");
  EXPECT_EQ(GetPropertyGroupLabel(6, 0x4), "Value is Required");
  // Set 6 exists but has no flag for 0x8, and below there is no set 99 at all. Both give an empty
  // label rather than an error.
  EXPECT_EQ(GetPropertyGroupLabel(6, 0x8), "");
  EXPECT_EQ(GetPropertyGroupLabel(99, 0x4), "");

  int flagSet = 0;
  std::uint32_t bit = 0;
  // Goes from caption text back to set and bit, ignoring case: caption 8234 belongs to
  // FormShowInMngr, which is bit 0x2 of set 2.
  EXPECT_EQ(FindPropertyGroupLabel("show form in case MANAGER", flagSet, bit), 1);
  EXPECT_EQ(flagSet, 2);
  EXPECT_EQ(bit, 0x2u);
  EXPECT_EQ(FindPropertyGroupLabel("No such caption", flagSet, bit), 0);
}

TEST_F(PropertyTablesTest, LegacyAttributesSetFlags)
{
  // Attribute and value both match without regard to case. A known attribute with another value
  // does nothing: Rotate with true returns 0 and does not clear the flag that false would set.
  const struct {
    const char* attribute;
    const char* value;
    int result;
    int flagSet;
    std::uint32_t bit;
  } cases[] = {{"Rotate", "false", 1, 1, 0x10}, {"rotate", "FALSE", 1, 1, 0x10},  {"Rotate", "true", 0, 0, 0},
               {"Paint", "top", 1, 1, 0x800},   {"MergePaint", "0", 1, 1, 0x400}, {"Unknown", "1", 0, 0, 0}};
  for (const auto& c : cases) {
    // A new shape for each case, so that a flag set by an earlier one cannot satisfy or spoil the
    // checks below.
    FakeDrawing shape("s");
    EXPECT_EQ(ApplyLegacyShapeFlag(c.attribute, c.value, shape), c.result) << c.attribute << "=" << c.value;
    // The return value must agree with the effect: 1 goes with the flag being set on the shape, 0
    // with a shape that has no flags at all.
    if (c.result)
      EXPECT_TRUE(shape.Qry_Flag(c.flagSet, c.bit)) << c.attribute;
    else
      EXPECT_TRUE(shape.flags.empty()) << c.attribute;
  }
}

TEST_F(PropertyTablesTest, ListsOneElementPerNamedRowInTableOrder)
{
  XmlCursor xml;
  // Starts from a cursor that already holds a document, to show that writing the list replaces the
  // content. If it only appended, the first element found below would be old and not Guid.
  xml.Parse("<old/>");
  WritePropertyIdList(xml);
  // Moves the cursor back to the start, as the search goes forward from the current position and
  // would otherwise miss the elements just written.
  xml.Reset();
  ASSERT_TRUE(xml.FindNext());
  // Property name and number become element name and data, so the first table row, 60 with the
  // name Guid, is the first element.
  EXPECT_EQ(xml.Name(), "Guid");
  EXPECT_EQ(xml.Data(), "60");
  // Starts at 1, and the list of names with Guid, because the first element has already been
  // consumed by the FindNext above.
  int count = 1;
  std::vector<std::string> names{"Guid"};
  while (xml.FindNext()) {
    ++count;
    names.push_back(xml.Name());
  }
  // The expected count is taken from the table itself: rows with an empty name, such as 82, have
  // nothing to name an element after and are left out of the list.
  int named = 0;
  for (const ShapePropertyRow& row : ShapePropertyTable())
    named += row.name.empty() ? 0 : 1;
  EXPECT_EQ(count, named);
  // The last row of the table has a name, so it must also be the last element. Together with Guid
  // at the front this checks the order at both ends.
  EXPECT_EQ(names.back(), "stretchLimits");

  // Uses the same cursor again, which still holds the property list, so finding AlignToStreet
  // first shows that this writer replaces the content too.
  WriteShapeFlagList(xml);
  xml.Reset();
  ASSERT_TRUE(xml.FindNext());
  EXPECT_EQ(xml.Name(), "AlignToStreet");
  // The data is the flag set, a comma and the mask in decimal: set 1 and 0x4 give 1,4.
  EXPECT_EQ(xml.Data(), "1,4");
  ASSERT_TRUE(xml.FindNext("IgnoreItem"));
  // The mask 0x40000000 in decimal.
  EXPECT_EQ(xml.Data(), "1,1073741824");
  // The search goes on from the current element, so the same name now finds the second IgnoreItem,
  // set 2 with 0x80, which is 128. Unlike the lookup by name, the list contains both.
  ASSERT_TRUE(xml.FindNext("IgnoreItem"));
  EXPECT_EQ(xml.Data(), "2,128");
  // The IgnoreItem row of set 2 is the last of the flag table, so no element may follow it.
  EXPECT_FALSE(xml.FindNext());
}

}  // namespace
