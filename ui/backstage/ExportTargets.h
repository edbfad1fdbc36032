#pragma once
// The Export page's targets for a document, without the page's window: a zeruriz master's schema and
// localization documents, or a casebook's PDF, presentation and the custom exports its zeruriz
// defines, in the order the list shows them.

#include "ui/backstage/BackstageTarget.h"

#include <cstdint>
#include <string>
#include <vector>

struct BackstageExportTarget : BackstageTarget {
  enum Kind : std::uint16_t { kCustom = 1, kPdf = 3, kPresentation = 4, kZerurizSchema = 5, kZerurizLocalization = 6 };

  // The command sent; for a custom export, the index of its definition in the zeruriz's list.
  std::uint16_t commandId = 0;
  std::uint16_t exportKind = 0;
  unsigned iconId = 0;
  // The list item and the button show the desktop's icon of files with the extension.
  bool useFileIcon = false;
  std::string title;
  std::string fileExtension;  // without its dot
  std::string description;

  // The command the Export button sends.
  std::uint16_t Command() const;
};

// What the page reads of one of the zeruriz's export definitions.
struct ExportDefinition {
  int kind;  // 3 the built-in PDF, 4 the built-in presentation, else the zeruriz's own
  std::string menuText;
  std::string saveAsDescription;
  std::string saveAsExtension;
};

// The document's targets in list order; `masterFile` and `zerurizDescription` fill the custom
// targets' descriptions. Empty for a document that is neither a casebook nor a zeruriz master.
std::vector<BackstageExportTarget> ExportTargetsFor(int docType, const std::vector<ExportDefinition>& definitions,
                                                    const std::string& masterFile,
                                                    const std::string& zerurizDescription);
