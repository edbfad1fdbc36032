#pragma once
// The fixed tables that name document property numbers, shape property numbers and shape flag bits,
// and the attributes of older files that map to flags. The numbers are part of every stored casebook.
//
// Every lookup walks its table in order and the first matching row wins. Captions are string
// resources, loaded as the lookups go.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class IShape;
class XmlCursor;

struct DocPropertyRow {
  std::uint16_t number;
  std::string_view name;
};

struct ShapePropertyRow {
  std::uint16_t number;
  std::string_view name;       // empty for some rows
  std::string_view editTable;  // the system edit table of the property's choices; mostly empty
  std::uint32_t caption;       // string resource number
};

struct ShapeFlagRow {
  std::string_view name;
  int flagSet;
  std::uint32_t bit;
  std::uint32_t caption;  // string resource number
};

struct LegacyFlagRow {
  std::string_view attribute;
  std::string_view value;  // the value that sets the flag
  int flagSet;
  std::uint32_t bit;
};

std::span<const DocPropertyRow> DocPropertyTable();
std::span<const ShapePropertyRow> ShapePropertyTable();
std::span<const ShapeFlagRow> ShapeFlagTable();
std::span<const LegacyFlagRow> LegacyFlagTable();

// The flag table's first row of the set and bit; a row without name or caption when it has none.
ShapeFlagRow FindShapeFlagRow(int flagSet, std::uint32_t bit);
// The row of a shape property number; null when absent.
const ShapePropertyRow* FindShapePropertyRow(std::uint16_t number);

// 1 and the name of the shape property; 0 (name untouched) when absent.
int GetPropertyKeyName(std::uint16_t number, std::string& name);
// The name, empty when absent.
std::string PropertyKeyName(std::uint16_t number);
// 1 and the number of the first row whose name equals the text without regard to case; 0 when absent.
// An empty text finds the first row without a name (82).
int GetPropertyKeyId(std::string_view name, std::uint16_t& number);
std::uint16_t PropertyKeyIdOrZero(std::string_view name);
// The caption of the shape property; "Property ID <number>" when absent.
std::string PropertyDisplayName(std::uint16_t number);
// The number of the first row whose caption equals the text without regard to case; 0 when none.
std::uint16_t FindPropertyIdByCaption(std::string_view caption);

int GetDocPropertyName(std::uint16_t number, std::string& name);
int GetDocPropertyId(std::string_view name, std::uint16_t& number);

// 1 with the flag set and bit of the first flag whose name equals the text without regard to case.
int GetShapeFlagByName(std::string_view name, int& flagSet, std::uint32_t& bit);
// The row of the flag with exactly that set and name; a row of that set and name with bit and
// caption 0 when absent.
ShapeFlagRow ShapeFlagRowOf(int flagSet, std::string_view name);
// The caption of the first flag with exactly that set and bit; empty when absent.
std::string GetPropertyGroupLabel(int flagSet, std::uint32_t bit);
// 1 with the set and bit of the first flag whose caption equals the text without regard to case.
int FindPropertyGroupLabel(std::string_view caption, int& flagSet, std::uint32_t& bit);

// Switches the shape's flag on when an older file's attribute (name without regard to case) carries
// the value that sets it (without regard to case): 1; otherwise 0 and nothing changes.
int ApplyLegacyShapeFlag(std::string_view attribute, std::string_view value, IShape& shape);

// Replace the document with one top-level element per named shape property ("Guid" holding "60")
// or per shape flag ("TextNoRotate" holding "1,16"), in table order.
void WritePropertyIdList(XmlCursor& xml);
void WriteShapeFlagList(XmlCursor& xml);
