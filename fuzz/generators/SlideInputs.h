#pragma once
// What the slide harnesses read from their input lines alike: separated parts and table cell records.

#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"

#include <cstddef>
#include <string>
#include <vector>

// The part of a separated line at the position; empty when it has none.
inline std::string Part(const std::vector<std::string>& parts, std::size_t index)
{
  return index < parts.size() ? parts[index] : std::string();
}

// Table cell records separated by tabs, fields "slide|table|row|column|value", saved in the collector.
inline void CollectCells(generators::FormItemInfoCls& collector, const std::string& line)
{
  for (const std::string& record : generators::SplitRecord(line, "\t")) {
    const std::vector<std::string> parts = generators::SplitRecord(record, "|");
    collector.SetTableSlideID(Part(parts, 0));
    collector.SetTableName(Part(parts, 1));
    collector.SetTableRow(Part(parts, 2));
    collector.SetTableCol(Part(parts, 3));
    collector.SetTableValue(Part(parts, 4));
    collector.SaveTableItem();
  }
}
