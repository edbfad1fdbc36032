#pragma once
// Which drawing the edit window binds: a drawing of the casebook's own workbook, or of the attachment
// workbook that the key names.

#include <cstdint>
#include <string>

class CCasebookDoc;
class IWorkbook;
class kDrawing;

struct EditDrawingLookup {
  IWorkbook* workbook = nullptr;
  kDrawing* drawing = nullptr;
};

// An empty key looks in the document's own workbook, any other in the attachment workbook whose
// "Guid" (property 60) equals the key; the drawing is null when that workbook has no drawing of the id.
EditDrawingLookup FindEditDrawing(CCasebookDoc& document, const std::string& key, std::uint32_t drawingId);
