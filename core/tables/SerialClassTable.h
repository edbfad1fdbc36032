#pragma once
// The serialisable classes of casebook archives, in registration order, with the schema each
// registers. Classes take their schema from here when they register, so a stored archive and the
// class that reads it can never disagree.

#include "afx/CRuntimeClass.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct SerialClassEntry {
  std::string_view name;
  UINT schema;
  bool versionable;  // reads older schemas as well
};

inline constexpr std::array<SerialClassEntry, 134> kSerialClasses{{
    {"kPrtSettingsDrawing", 1, false},
    {"kPrtSettingsEx", 1, false},
    {"kRect", 1, false},
    {"kShapePath", 1, false},
    {"kShape", 1, false},
    {"kMultiShapeWrap", 1, false},
    {"kWrkBk", 1, false},
    {"kEvidLink", 1, false},
    {"kCfWrap", 1, false},
    {"kCmdBtn", 1, false},
    {"kBM", 1, false},
    {"kCfTxt", 1, false},
    {"kLasso", 1, false},
    {"kRSect", 1, false},
    {"kImage", 1, false},
    {"kDrawing", 1, false},
    {"kStrmWrapDrawing", 1, false},
    {"kLayer", 1, false},
    {"kIconLayer", 1, false},
    {"kIconLayerEx", 1, false},
    {"kBaseStyle", 1, false},
    {"ksLn", 1, false},
    {"ksFill", 1, false},
    {"ksText", 1, false},
    {"ksAnnot", 1, false},
    {"ksCmd", 1, false},
    {"ksDrwMod", 1, false},
    {"viColor", 1, false},
    {"formItem", 1, false},
    {"fiText", 1, false},
    {"fiRichText", 1, false},
    {"fiCombo", 1, false},
    {"fiCBox", 1, false},
    {"fiDrView", 1, false},
    {"fiEvidLink", 1, false},
    {"fiLtSeq", 1, false},
    {"fiBtn", 1, false},
    {"fiHighlightRgn", 1, false},
    {"fiFormRow", 1, false},
    {"CSpellDictionaryUser", 100, true},
    {"CSpellDictionaryCustom", 100, true},
    {"CSpellDictionaryReplace", 100, true},
    {"closedFigure", 1, false},
    {"cfWrap", 1, false},
    {"cfRect", 1, false},
    {"cfSq", 1, false},
    {"cfRndRect", 1, false},
    {"cfCirc", 1, false},
    {"cfEllip", 1, false},
    {"cfPolyg", 1, false},
    {"cfCrossWalk", 1, false},
    {"kRSymb", 1, false},
    {"kIcon", 1, false},
    {"kNavItem", 1, false},
    {"kLinkSymb", 1, false},
    {"kStrtLayer", 1, false},
    {"kStrt", 1, false},
    {"kSvgDrawing", 1, false},
    {"olPolyArc", 1, false},
    {"kLnWrap", 1, false},
    {"kLnShadow", 1, false},
    {"kLnSymb", 1, false},
    {"kLnTp", 1, false},
    {"kFrStrp", 1, false},
    {"kLnParking", 1, false},
    {"kStructDimLine", 1, false},
    {"kCustomList", 1, false},
    {"kCustomListColl", 1, false},
    {"kFigure", 1, false},
    {"kMultiFigWrap", 1, false},
    {"olLn", 1, false},
    {"kIntersectColl", 1, false},
    {"outlineFigure", 1, false},
    {"kConn", 1, false},
    {"kLnConn", 1, false},
    {"kFMPt", 1, false},
    {"kStationPt", 1, false},
    {"kStationLn", 1, false},
    {"kRefPt", 1, false},
    {"kMarkerTrPt", 1, false},
    {"kTriangNet", 1, false},
    {"seWallElement", 1, false},
    {"seWall", 1, false},
    {"scStructure", 1, false},
    {"scStruct", 1, false},
    {"kArticConn", 1, false},
    {"kArticEvent", 1, false},
    {"kArticEvCR", 1, false},
    {"kArticEvCS", 1, false},
    {"kArtic", 1, false},
    {"flElement", 1, false},
    {"flInline", 1, false},
    {"flLine", 1, false},
    {"kFormLayout", 1, false},
    {"kCircuit", 1, false},
    {"kCallout", 2, true},
    {"lnTerm", 1, false},
    {"olArc", 1, false},
    {"olOffsetArc", 1, false},
    {"kCrater", 1, false},
    {"ceElement", 1, false},
    {"ceInline", 1, false},
    {"ceWire", 1, false},
    {"kCrbRet", 1, false},
    {"kCustomListMarker", 2, false},
    {"kStrpPtrn", 1, false},
    {"olStrp", 1, false},
    {"olPolyOffsetArc", 1, false},
    {"CSpellWordPair", 100, true},
    {"kSCStrp", 1, false},
    {"olWrap", 1, false},
    {"kSCShldr", 1, false},
    {"kSCLane", 1, false},
    {"kSCName", 1, false},
    {"kSCRgn", 1, false},
    {"kSCInt", 1, false},
    {"kSCDiv", 1, false},
    {"kStComp", 1, false},
    {"seDoor", 1, false},
    {"seFrenchDoor", 1, false},
    {"seGarageDoor", 1, false},
    {"seSlidingDoor", 1, false},
    {"sePocketDoor", 1, false},
    {"kCustomListItem", 1, false},
    {"kCustomListItemColl", 1, false},
    {"kShapeListLink", 1, false},
    {"kShapeListLinkColl", 1, false},
    {"seWin", 1, false},
    {"kSPArray", 1, false},
    {"kCtrSeg", 1, false},
    {"kCtrTop", 1, false},
    {"Label", 41, true},
    {"FontComboBox", 41, true},
    {"kZone", 1, false},
}};

// The table entry of a class name (exact spelling), or null.
constexpr const SerialClassEntry* FindSerialClass(std::string_view name)
{
  for (const SerialClassEntry& entry : kSerialClasses)
    if (entry.name == name)
      return &entry;
  return nullptr;
}

// The schema word to register a class with (the schema, with VERSIONABLE_SCHEMA when versionable):
// IMPLEMENT_SERIAL(kRect, CObject, SerialSchemaOf("kRect")). A name outside the table does not
// compile where the call is a constant expression.
constexpr UINT SerialSchemaOf(std::string_view name)
{
  const SerialClassEntry* entry = FindSerialClass(name);
  if (!entry)
    throw std::invalid_argument("class missing from the serial class table");
  return entry->versionable ? (entry->schema | VERSIONABLE_SCHEMA) : entry->schema;
}

// The registered classes of this process whose name is in the table but whose registered schema
// or versionable flag differs from it, as "name: registered schema word"; empty when all agree.
std::vector<std::string> SerialClassMismatches();
