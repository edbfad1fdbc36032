/*
 * Walks the numbered form items of a data file once, drops those the display pattern does not
 * match, and saves the rest in the collector under the number of the document part they fall in. A
 * selector item opens the next part, so file order matters, and the part counter and last table
 * name are carried from item to item. Saving goes through CollectOne, which logs or passes on a
 * failure; the selectors' template names are returned by position.
 */
#include "generators/runs/DocumentItems.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/collector/DisplayPattern.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/runs/DataFileCollection.h"

#include <array>
#include <boost/algorithm/string/predicate.hpp>

namespace generators {
namespace {

// Names collected whatever their classification: they shape the document rather than show data.
constexpr std::array<const char*, 4> kAlwaysCollected = {"DocSelector", "InsigniaLeft", "InsigniaRight", "Seal"};

// The reading's place among the document's parts.
struct PartState {
  // The selector counter: items read now belong to part `counter` - 1.
  std::int16_t counter = 1;
  // The table whose heading record was saved last.
  std::string lastTable;
};

bool AlwaysCollected(const std::string& name)
{
  for (const char* always : kAlwaysCollected)
    if (boost::algorithm::iequals(name, always))
      return true;
  return false;
}

void CollectDocumentItem(const DataFileReading& reading, int k, const std::string& displayPattern, PartState& state,
                         std::vector<std::string>& selected)
{
  const auto read = [&](const char* key, const char* fallback = "") {
    return ReadIniValue("FormItem" + std::to_string(k), key, fallback, reading.dataFile);
  };
  const std::string name = read("Name");
  const std::string type = read("Type");
  const std::string value = read("Value");
  const std::string tableName = read("TableName");
  const std::string row = read("Row", "0");
  const std::string column = read("Column", "0");
  // The pattern is tested first, even for names that are collected anyway, and outside CollectOne,
  // so an error it raises goes straight to the caller. A dropped item leaves the state untouched
  // and does not interrupt a run of table cells.
  if (!MatchDisplayPattern(displayPattern, read("Classification")) && !AlwaysCollected(name))
    return;

  FormItemInfoCls& collector = reading.collector;
  const std::string part = std::to_string(state.counter - 1);
  const std::string itemRecord = "[FormItem " + std::to_string(k) + "] not saved in container.";
  if (boost::algorithm::iequals(name, "DocSelector")) {
    // An empty selector opens no part: the items behind it stay in the current one and no position
    // is used up.
    if (value.empty())
      return;
    // The counter could not be raised past 32767. This too lies outside CollectOne, so it ends the
    // collection in either failure mode.
    if (state.counter == INT16_MAX)
      throw GeneratorError(kOverflow, "Overflow");
    selected.resize(static_cast<std::size_t>(state.counter) + 1);
    selected[static_cast<std::size_t>(state.counter)] = value;
    state.counter = static_cast<std::int16_t>(state.counter + 1);
    // Forgetting the table makes it get a new heading when its cells go on in the next part.
    state.lastTable.clear();
    return;
  }
  if (boost::algorithm::iequals(name, "SlideSelector"))
    return;
  if (!tableName.empty()) {
    // A heading is saved whenever the table name changes, ignoring case: cells of A, A, B, A give
    // three headings. Plain items in between do not reset the name, and it is stored before the
    // save, so a refused heading is not tried again for the next cell.
    if (!boost::algorithm::iequals(tableName, state.lastTable)) {
      state.lastTable = tableName;
      CollectOne(reading, itemRecord, [&] {
        collector.SetFormItemSlideID(part);
        collector.SetFormItemName(tableName);
        collector.SetFormItemValue({});
        collector.SetFormItemType(type);
        collector.SetFormItemLinkReferenceCount({});
        return collector.SaveFormItem();
      });
    }
    CollectOne(reading, "[FormItem" + std::to_string(k) + "] not saved in container.", [&] {
      collector.SetTableSlideID(part);
      collector.SetTableName(tableName);
      collector.SetTableRow(row);
      collector.SetTableCol(column);
      collector.SetTableValue(ReplaceAll(value, "<br />", "\r\n"));
      return collector.SaveTableItem();
    });
    return;
  }
  CollectOne(reading, itemRecord, [&] {
    collector.SetFormItemSlideID(part);
    collector.SetFormItemName(name);
    collector.SetFormItemValue(value);
    collector.SetFormItemType(type);
    SetFormItemLinkReferences(reading, "FormItem" + std::to_string(k));
    return collector.SaveFormItem();
  });
}

}  // namespace

std::vector<std::string> CollectDocumentItems(const DataFileReading& reading, std::int16_t count,
                                              const std::string& displayPattern)
{
  std::vector<std::string> selected{std::string()};
  PartState state;
  const std::string status = reading.collector.ReadMessage(402, "Loading Form Item Information...");
  for (int k = 1; k <= count; ++k) {
    AdvanceItem(reading, status, k, count);
    CollectDocumentItem(reading, k, displayPattern, state, selected);
  }
  return selected;
}

}  // namespace generators
