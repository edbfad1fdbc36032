#pragma once
// What the drawing reads of a form row (fiFormRow) and its dotted row key ("1.2.0", property 508):
// the row properties and notification kinds of the row operations, the key's family, and the row's
// frame.

#include "afx/WinTypes.h"
#include "core/tables/ShapeProperties.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <string>

class kShape;

// Row properties.
constexpr WORD kPropFoldedHeight = 1905;
// Whether a repeating row (type 10) may be dropped when empty: at least 1.
constexpr WORD kPropDropCount = 1906;
// Rows with a value here are not flowed onto print pages.
constexpr WORD kPropPrintExclusion = 1909;
// Row types.
constexpr int kRepeatingRowType = 10;
constexpr int kHeaderRowType = 20;
constexpr int kFlowedRowType = 30;
constexpr int kUnflowedRowType = 40;
// The row notifications a drawing sends every object (kShape::Exec_FormRowLayout).
constexpr int kFormRowRemoved = 3;
constexpr int kFormRowExpanded = 6;
constexpr int kFormRowCollapsed = 7;
// Row flags: (set 1, 0x2000) fold for print; (set 13, 8) fold or drop when empty.
constexpr DWORD kFoldForPrint = 0x2000;
constexpr int kRowFlagSet = 13;
constexpr DWORD kFoldWhenEmpty = 8;

// The key without its last element; "" for a key of one element.
std::string ParentRowKey(const std::string& key);
// The key of the first child row: the key followed by ".0".
std::string FirstChildRowKey(const std::string& key);
// The row's frame: its figure's rectangle when it is a closed-figure wrapper, else its bounds.
SRect FormRowFrame(const kShape& row);
// The frame's top - bottom (y grows upward), saturated to 32 bits.
std::int32_t FormRowHeight(const kShape& row);
