/*
 * Names the strings that tie a word-processing package together. Content types say what a part is
 * and are given when a part is made; relationship types lead from the main part to its styles,
 * lists, settings, headers and footers; the two namespaces are needed to write and recognise the
 * XML itself.
 */
#pragma once
// The content and relationship types a word-processing package uses; those both kinds of package use
// are the presentation's (office/presentation/PresentationTypes.h).

namespace office::docx {

// These are plain pointers: a comparison needs a string or string_view on one side, or it compares
// addresses.
inline constexpr const char* kDocumentMainType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr const char* kHeaderType = "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
inline constexpr const char* kFooterType = "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
inline constexpr const char* kNumberingType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
inline constexpr const char* kSettingsType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";

// The relationship types below extend this string, but it is itself the namespace of attributes
// such as r:id.
inline constexpr const char* kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

inline constexpr const char* kStylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char* kNumberingRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr const char* kSettingsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr const char* kHeaderRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr const char* kFooterRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";

}  // namespace office::docx
