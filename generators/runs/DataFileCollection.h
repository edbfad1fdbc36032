#pragma once
// Reading the presentation data file into the item collector: the counts, the form items with their
// slide selectors, table cells and highlights, the photographs with their metadata, the diagrams with
// their links, the custom images and the logo. An item that cannot be collected (a count that is no
// number) leaves a record in the log and the reading goes on with the next item.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class ProgressForm;

struct DataFileCounts {
  std::int16_t formItems = 0;
  std::int16_t photos = 0;
  std::int16_t diagrams = 0;
  std::int16_t customImages = 0;
};

// What a failure of reading or saving one item does: the presentation generator logs the item's
// record and goes on; the word-processor generator's run ends on it.
enum class ItemFailure { kLogged, kEndsRun };

// Each count from its key. A value that is no 16-bit number counts 0 where failures are logged, and
// fails (GeneratorError) where they end the run.
DataFileCounts ReadDataFileCounts(const std::string& dataFile, ItemFailure failure = ItemFailure::kLogged);

struct DataFileReading {
  const std::string& dataFile;
  const std::string& languageFile;
  FormItemInfoCls& collector;
  ErrorClass& log;
  ProgressForm& progress;
  ItemFailure failure = ItemFailure::kLogged;
};

// The status line and the bar at item n of count, with the pause of an item.
void AdvanceItem(const DataFileReading& reading, const std::string& status, int n, std::int16_t count);

// Runs the collection of one item. A collector that refuses the record (false) leaves
// `refusalRecord` in the log; a failure does too, or passes on where failures end the run.
void CollectOne(const DataFileReading& reading, const std::string& refusalRecord, const std::function<bool()>& collect);

// The form item's link references from its section: LinkReference1 … n for a LinkReferenceCount of n,
// then a plain LinkReference behind them and counted, so that none is dropped. A count that is no
// 16-bit number, or one that cannot take the plain one, fails (GeneratorError).
void SetFormItemLinkReferences(const DataFileReading& reading, const std::string& section);

struct SlideSelectors {
  // The template names of the slide selectors, at positions 1 to n; position 0 holds nothing.
  std::vector<std::string> templates{std::string()};
  // Whether a table header item was emitted for any slide.
  bool tableHeaderEmitted = false;
};

SlideSelectors CollectFormItems(const DataFileReading& reading, std::int16_t count);
void CollectPhotos(const DataFileReading& reading, std::int16_t count);
void CollectDiagrams(const DataFileReading& reading, std::int16_t count);
void CollectCustomImages(const DataFileReading& reading, std::int16_t count);
void CollectLogo(const DataFileReading& reading);

}  // namespace generators
