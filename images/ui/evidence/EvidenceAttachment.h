#pragma once
// What the evidence view shows of an attachment workbook: its kind, the image page of a photograph,
// the name the save-as tool offers, and the metadata form above it.

#include "images/ui/evidence/EvidenceRules.h"

#include <string>

class ICasebookDocument;
class kDrawing;
class kWrkBk;

namespace evidence_view {

struct ShownAttachment {
  AttachmentKind kind = kNone;
  // A photograph's image page: the workbook's first drawing; null for any other kind.
  kDrawing* imagePage = nullptr;
  // The name the save-as tool shows: for a photograph the first image page's, otherwise the first
  // drawing that wraps the attached file; empty without one.
  std::string offeredName;
};

// The kind of the workbook from its file (property 17) and scene type (property 82), with its page
// and offered name.
ShownAttachment Qry_Shown(kWrkBk& workbook);

// The workbook's metadata form after its form pages are recalculated: "Image Metadata", else
// "Attachment Metadata", else a new one made from the casebook's zeruriz; null when none can be
// made.
kDrawing* Exec_MetadataForm(kWrkBk& workbook, ICasebookDocument* document);

}  // namespace evidence_view
