#pragma once
// Another document's body inserted into a document: its content, the styles and numbering it uses,
// the parts it references (pictures, inner sections' headers and footers, charts, objects) with their
// relationships, and its bookmarks. The file's last section's properties stay behind; so do its
// comments.

#include <filesystem>
#include <pugixml.hpp>

namespace office::docx {

class Document;

// Replaces [start, end) of the story with the file's body and returns the position after it. An
// incoming bookmark replaces the document's one of the same name; bookmark and drawing ids are
// renumbered to stay unique, numbering lists too, and for a style both have, the document's wins.
// Throws PackageError naming the file and the part for a file that cannot be read or that holds
// footnotes or endnotes; the document is unchanged then.
int InsertDocumentFile(Document& document, pugi::xml_node story, int start, int end, const std::filesystem::path& path);

}  // namespace office::docx
