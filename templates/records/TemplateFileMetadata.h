#pragma once
// The metadata text a template file carries at the end of its casebook header: reading it for the
// folder scan, and replacing it while the document data after the header stay byte for byte.

#include <string>

namespace TemplateFileMetadata {

// The metadata of a template that says nothing of itself (no label, the diagram "Incident").
inline constexpr const char* kDefaultMetadata =
    "<Template><Collection>Unspecified</Collection><Diagram>Incident</Diagram><Group>Unspecified</Group><Filename>"
    "</Filename><Description></Description><KeywordList><Keyword>Unspecified</Keyword></KeywordList></Template>";
// The header version whose metadata the injection rewrites.
inline constexpr int kInjectableVersion = 156;

enum class ReadResult { kRead, kNotReadable, kNotOpenable, kNotTemplate };

// The header's metadata text (empty below format 154) into `metadata`. The file is opened for
// reading only, so read-only templates are read too. Logs nothing.
ReadResult ReadMetadata(const std::string& path, std::string& metadata);

// Rewrites the header of a version-156 template with `metadata`, or with the header's own text when
// `metadata` is empty and `keepOwnText` is set and the header has one, or else with kDefaultMetadata.
// The new file is written beside the old one and renamed over it while the template is locked
// exclusively, so it ends where the new content ends and a crash leaves the old file whole. Logs
// "Reading: " first and every refusal at error severity; reports nothing to the caller.
void Inject(const std::string& path, const std::string& metadata, bool keepOwnText);

}  // namespace TemplateFileMetadata
