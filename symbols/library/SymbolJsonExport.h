#pragma once
// The catalogue exported for the browser-hosted web diagram editor: one JSON file per layer holding
// the layer's symbol tree as a flat list of items ("identifier", "label", "items", children named by
// "_reference"), and one symbol ring file mapping each ring member to its successor. The web page
// reads these files; nothing here reads them back.

#include <memory>
#include <string>
#include <vector>

class CSymbolInfo;
class CSymbolDictionary;

namespace SymbolJson {

// A layer name made fit to be a file name inside the export folder: every character other than a
// letter, a digit, "_", "-" and "." becomes "_" (a blank too); empty for "." and "..", which name no
// file.
std::string LayerFileName(const std::string& layer);

// The text as one JSON string, quotes included, non-ASCII characters written as "\u" escapes. Throws
// std::runtime_error for text that is not UTF-8.
std::string QuotedString(const std::string& text);

// The export into the folder: {folder}/{lang}/{layer}.txt per layer and {folder}/symbolRings.txt
// (symbolRings_{lang}.txt, deleted again at the end, for a language other than "en"). Each file is
// written beside itself and moved into place once whole. True when every file was written; false,
// with an error record, when the language code is not valid, when two layers' names give the same
// file name (nothing is written then), or when a file cannot be written whole (files written before
// stay, the file itself as it was); false, with an exception record, when writing throws.
bool SaveAsCompositeJson(const CSymbolDictionary& dictionary, const std::string& folder);

}  // namespace SymbolJson
