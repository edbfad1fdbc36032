#pragma once
// The help file and the four documents of the product, in the user's language where it has them and
// in English where it does not.

#include <array>
#include <string>

struct HelpDocument {
  std::string launcher;  // "<language folder>/UserGuide/PDFLaunch.exe"
  std::string document;  // "<language folder>/UserGuide/UserGuide.pdf"
};

enum HelpDocumentKind : int { kUserGuide, kQuickStart, kTipSheet, kReleaseNotes, kHelpDocumentCount };

struct HelpFiles {
  std::string helpFile;  // "Help.chm"
  std::array<HelpDocument, kHelpDocumentCount> documents;
};

// The help file from the language folder when it is there, else from the English folder. Each
// document's launcher and document both come from the language folder when its launcher is there,
// else both from the English folder; the documents themselves are not checked.
HelpFiles FindHelpFiles(const std::string& languageFolder, const std::string& englishFolder);
