#pragma once
// The forms the symbol dictionary writes itself in.

namespace SymbolUtil {

enum SymbolDictSaveType : int {
  // The composite symbol file: the whole catalogue of the language in one file.
  kSaveComposite = 0,
  // One file per symbol whose record is marked modified.
  kSaveSingleSymbols = 1,
};

}  // namespace SymbolUtil
