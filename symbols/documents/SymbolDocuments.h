#pragma once
// The drawing of a catalogued symbol: a casebook document whose workbook holds the symbol's shapes in
// its first drawing, read from the compound symbol data file (one stream per symbol) or from the
// symbol's own canonical file, as the symbol configuration's dictionary options say. The symbol
// browser pictures and drags symbols with it; the symbol rings and the layers' symbol tools open it.
// Nothing here throws: a failure gives an empty pointer, the reader's text in `error` and the log
// records named below.

#include <memory>
#include <string>

class CCasebookDoc;
class CSymbolInfo;
class CSymbolMgr;
class kDrawing;
class kWrkBk;

namespace storage {
class Storage;
}

namespace DiagramUtil {

// With DictReadsComposite: from the stream named by the stem of the symbol's file name, in `dataFile`
// when given, else in the context's compound symbol data file (opened read-only for the call; `path`
// then names it). When that gave nothing and DictReadsCanonical is set: from the canonical file, whose
// path `path` then holds. Empty when neither option gives a document, also when the canonical file
// does not load (the loader's text stays in `error`).
std::shared_ptr<CCasebookDoc> GetSymbolDocument(const CSymbolMgr& symbols, const CSymbolInfo& info, std::string& path,
                                                std::string& error, storage::Storage* dataFile);
// The document's workbook, detached from it: the document is gone, the workbook lives on. Logs
// "Error - Unble to obtain symbol workbook from symbol document" without a document, "Error - Unble to
// detach symbol workbook from symbol document" when it has no workbook.
std::shared_ptr<kWrkBk> GetSymbolWorkbook(const CSymbolMgr& symbols, const CSymbolInfo& info, std::string& error,
                                          storage::Storage* dataFile);
// The workbook's first drawing, taken out of it: document and workbook are gone, the drawing lives on.
// Logs as GetSymbolWorkbook, and "Error - Unble to detach symbol drawing from symbol workbook" when the
// workbook has no drawing.
std::shared_ptr<kDrawing> GetSymbolDrawing(const CSymbolMgr& symbols, const CSymbolInfo& info, std::string& error);

}  // namespace DiagramUtil
