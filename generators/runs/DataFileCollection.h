#pragma once
// Reading the presentation data file into the item collector: the counts, the form items with their
// slide selectors, table cells and highlights, the photographs with their metadata, the diagrams with
// their links, the custom images and the logo. An item that cannot be collected (a count that is no
// number) leaves a record in the log and the reading goes on with the next item.

#include <cstdint>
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

// Each count from its key; a value that is no 16-bit number counts 0.
DataFileCounts ReadDataFileCounts(const std::string& dataFile);

struct DataFileReading {
  const std::string& dataFile;
  const std::string& languageFile;
  FormItemInfoCls& collector;
  ErrorClass& log;
  ProgressForm& progress;
};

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
