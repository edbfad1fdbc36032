#pragma once
// The status numbers of the symbol dictionary's operations that this library's callers test for.

namespace SymbolUtil {

enum SymbolResult : long {
  kSymbolOk = 0,
  // The save kind is not one the dictionary writes.
  kSymbolBadSaveType = 10,
  // The symbol path is not in the dictionary.
  kSymbolNotFound = 23,
  // While converting: a second symbol at a path already taken.
  kSymbolPathDuplicated = 25,
  // While converting: a symbol that could not be inserted.
  kSymbolInsertFailed = 26,
};

}  // namespace SymbolUtil
