#pragma once
// A request for a new casebook made from zerurizs, filled by the document itself, the case wizard and
// the control, and the workbook builder that carries it out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CObject;

struct NewCaseRequest {
  // "NewCase" or "NewEmptyDiagram"; the builder does not read it.
  std::string command;
  // Sources in order: a file path, or a file path, "|" and a form group name.
  std::vector<std::string> entries;
  // The scene type a template drawing is conformed with when poured into a diagram page.
  std::uint16_t templateSceneType = 0;
};

// A new workbook (of the registered workbook class) assembled from the request's sources, holding at
// least one drawing; null when no source contributes one. A zeruriz source (".brfs") brings copies of
// the drawings of one form group (the entry's, else the group of the source's form page at the entry's
// position, else all), each in that group under the entry's sequence number; any other source pours
// its first drawing into the last diagram page (scene type 2 to 4) brought so far. A source that does
// not load is skipped. `zerurizFileName` becomes the first entry's file name and `printSettings` the
// first source's DocPrintSettings.
std::unique_ptr<CObject> BuildWorkbookFromZerurizs(std::string& zerurizFileName, const NewCaseRequest& request,
                                                   std::string& printSettings);
