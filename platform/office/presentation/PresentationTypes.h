/*
 * Holds the strings that identify a presentation's parts and the links between them. A content
 * type says what a part is, a relationship type what one part is to another; both are compared as
 * whole strings, so a changed character makes a part unfindable.
 */
#pragma once
// The content and relationship types and the length unit a presentation package uses.

namespace office {

// English metric units, as files store lengths, per point.
inline constexpr double kEmuPerPoint = 12700.0;

// The type of a plain .pptx main part; templates and macro-enabled files declare other main types.
inline constexpr const char* kPresentationMainType =
    "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";
inline constexpr const char* kSlideType = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";
inline constexpr const char* kSlideLayoutType =
    "application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml";
inline constexpr const char* kSlideMasterType =
    "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml";
inline constexpr const char* kThemeType = "application/vnd.openxmlformats-officedocument.theme+xml";
inline constexpr const char* kTagsType = "application/vnd.openxmlformats-officedocument.presentationml.tags+xml";

// Leads from the package itself to its main part, where reading starts.
inline constexpr const char* kOfficeDocumentRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kSlideRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";
// Box in Shape.cpp follows this from a layout to its master.
inline constexpr const char* kSlideMasterRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster";
inline constexpr const char* kImageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr const char* kNotesSlideRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/notesSlide";
inline constexpr const char* kCommentsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
inline constexpr const char* kTagsRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/tags";
// Macros are a Microsoft extension, hence the different namespace.
inline constexpr const char* kVbaProjectRelationship =
    "http://schemas.microsoft.com/office/2006/relationships/vbaProject";

}  // namespace office
