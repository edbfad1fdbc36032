#pragma once
// What the server page and its case commands need of one case of the inbox reply: its ID, where the
// server keeps its casebook, who has it checked out, and where the page caches it. The cache path is
// made from the server's values, so each value becomes a plain file name first and the path must stay
// inside the cache folder.

#include <string>
#include <string_view>

class XmlCursor;

namespace case_wizard {

struct CaseMetadata {
  std::string caseId;
  // "<cache folder>/<Zeruriz>_<IncidentName><extension of FileName>"; empty when a value is missing.
  std::string localPath;
  std::string checkedOutUser;
  // FileLocationPUT followed directly by FileName: the server's path of the casebook.
  std::string remotePath;
  std::string fileName;
};

// The value as one file name: without path separators, control characters, ".." and leading dots.
std::string SafeFileComponent(std::string_view value);

// Reads the case at the cursor's main position. Its children are looked up in the order the server
// sends them, each after the one found before, so one that stands earlier reads as empty. Each
// required value that is empty (or has nothing left as a file name) is logged and the result is false
// with the local path empty; the other texts are set all the same.
bool ReadCaseMetadata(XmlCursor& inbox, const std::string& cacheFolder, CaseMetadata& metadata);

}  // namespace case_wizard
