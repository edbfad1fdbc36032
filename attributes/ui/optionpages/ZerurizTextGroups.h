#pragma once
// The texts of the installed zerurizs as the "Labels & Text" page lists them, without its window: one
// group per zeruriz with a row per text (the default wording naming it, the wording in use). The
// user's customization file replaces wordings by name; the rows a user edits are written back to it.
// Names are compared in code, never put into a query, so any text (an apostrophe too) is matched as
// it stands.

#include <string>
#include <vector>

class ICasebookDocument;
class XmlCursor;

struct ZerurizTextRow {
  // The default wording, which names the text.
  std::string locText;
  // The wording in use.
  std::string wording;
};

struct ZerurizTextGroup {
  // The zeruriz's file name (its FsMasterFile), which names the customization's root.
  std::string masterFile;
  // FsDescription, or the file name when that is empty.
  std::string title;
  // Where the user's wordings for the current language are kept; empty when the name is unusable.
  std::string customizationPath;
  std::vector<ZerurizTextRow> rows;
  // Set once the user typed a wording.
  bool edited = false;
};

// Where a zeruriz's texts lie: the folders and the language code.
struct ZerurizTextPlaces {
  std::string formsFolder;
  std::string dataFolder;
  std::string language;
};

// "<base>_v<version digits>_<language>.xml" and "<base>_custom_<language>.xml", base being the file
// name without its extension; empty when the result is no plain file name.
std::string ZerurizDefaultTextFileName(const std::string& masterFile, const std::string& version,
                                       const std::string& language);
std::string ZerurizCustomizationFileName(const std::string& masterFile, const std::string& language);

// Replaces the wording of every row that a "CustText" element of the document (anywhere in it) names
// by its "LocText"; a name no row has is passed over. Rows are never added or removed.
void ApplyZerurizCustomization(std::vector<ZerurizTextRow>& rows, XmlCursor& customization);
// The same from the file; false, the rows untouched, when it does not load.
bool ApplyZerurizCustomizationFile(std::vector<ZerurizTextRow>& rows, const std::string& path);

// The zeruriz's group: the rows of its default text file in the forms folder (or, when that is
// missing or has no root, of the texts generated from the zeruriz), each with its default wording,
// then, when asked, the user's customization applied.
ZerurizTextGroup BuildZerurizTextGroup(ICasebookDocument& zeruriz, const ZerurizTextPlaces& places,
                                       bool withCustomizations);

// Sets the wording of the row that the default wording names; false when no row has that name.
bool SetZerurizWording(ZerurizTextGroup& group, const std::string& locText, const std::string& wording);

// Writes the group's rows as its customization file: root "zeruriz" with "Name" and a new "guid"
// (so that casebooks apply it again), one "stringList" with a "CustText" per row. False when the
// group has no usable path or the write failed.
bool SaveZerurizCustomization(const ZerurizTextGroup& group);
// Saves each group the user edited and marks it saved; the number of files written.
int SaveEditedZerurizCustomizations(std::vector<ZerurizTextGroup>& groups);
