#pragma once
// The status numbers of the symbol dictionary's operations that this library's callers test for.

namespace SymbolUtil {

enum SymbolResult : long {
  kSymbolOk = 0,
  // A composite file without its symbol list.
  kSymbolNoSymbolList = 1,
  // A catalogue file that does not load.
  kSymbolFileNotRead = 3,
  // A catalogue file that could not be written.
  kSymbolFileNotWritten = 4,
  // Symbols failed while canonical files were converted to a composite file.
  kSymbolConvertFailed = 9,
  // The save kind is not one the dictionary writes.
  kSymbolBadSaveType = 10,
  // A canonical file without a "Symbol" element.
  kSymbolNoSymbolElement = 12,
  // A symbol without any symbol path.
  kSymbolNoPath = 14,
  // A symbol without a file name.
  kSymbolNoFilename = 16,
  // Inconsistent ring values.
  kSymbolBadRing = 18,
  // A symbol type other than "symbol", "increment" and "command".
  kSymbolBadType = 19,
  // The symbol path is not in the dictionary.
  kSymbolNotFound = 23,
  // While converting: a second symbol at a path already taken.
  kSymbolPathDuplicated = 25,
  // While converting: a symbol that could not be inserted.
  kSymbolInsertFailed = 26,
};

}  // namespace SymbolUtil
