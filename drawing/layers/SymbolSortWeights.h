#pragma once
// The sort weights that the layer console's "symbolsort" writes into the metadata files of the
// standard symbol collection: one weight per symbol, 20 apart, in the order of the layer's symbols.
// The file names come from the drawing's symbols (their file name, property 9), so each may only
// name a file of the metadata folder.

#include <string>
#include <vector>

class XmlCursor;

// The step between the weights of consecutive symbols, which is also the first weight.
inline constexpr int kSortWeightStep = 20;

// The metadata file name of a symbol's file name: every ".kvds" replaced by ".xml".
std::string SymbolMetadataFileName(std::string fileName);
// Sets the text of the first "SortWeight" child of the document's root element to the weight in
// decimal; false when the document has no root or the root no such child.
bool SetSymbolSortWeight(XmlCursor& xml, int weight);
// For each symbol file name in order, the metadata file of that name in the folder (its name and
// the folder's found ignoring case) is loaded, given the next weight and saved. Names that are no
// plain file names, and files that do not load, are skipped and take no weight. The number of files
// written.
int RewriteSymbolSortWeights(const std::string& folder, const std::vector<std::string>& fileNames);
