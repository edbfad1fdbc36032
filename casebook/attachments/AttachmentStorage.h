#pragma once
// The layout of a casebook file's "Attachments" storage and its lookups: one sub-storage per
// attachment, whose class identifier is the attachment's GUID, and the ".Directory" stream. GUID texts
// are compared without regard to case: the class identifiers give lower case, the attachment
// workbooks keep upper case.

#include "storage/Storage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Properties of an attachment workbook.
inline constexpr std::uint16_t kPropAttachmentFile = 8;
inline constexpr std::uint16_t kPropAttachmentGuid = 60;
inline constexpr std::uint16_t kPropAttachmentOrder = 92;

inline constexpr char kAttachmentsStorageName[] = "Attachments";
inline constexpr char kAttachmentDirectoryStream[] = ".Directory";
inline constexpr char kAttachmentWorkbookStream[] = "WorkBk";
inline constexpr char kAttachmentThumbnailStream[] = "Thumbnail";
inline constexpr char kAttachmentContentsStream[] = "Contents";

// The name of the sub-storage of `attachments` whose class identifier is the GUID (text in either
// case, braces optional); false when none is or the text is no GUID.
bool FindAttachmentByGuid(const std::string& guid, storage::Storage& attachments, std::string& name);
// The class identifier of the named sub-storage as lower-case GUID text without braces; false when
// it cannot be opened or read.
bool GetAttachmentGuid(storage::Storage& storage, const std::string& name, std::string& guid);
// Whether the two GUID texts name the same GUID, letter case aside.
bool SameGuidText(const std::string& a, const std::string& b);

// The element name of a new attachment made from its file path: the title cut to 25 characters and
// the extension cut to 4 characters after a ".", every '!' made a '.'. While `takenInSaved` answers
// true the title is cut to 20 characters and numbered "_0000", "_0001", ..., then the same counter
// goes on while `takenInTemporary` answers true. Nullopt when the 1000 numbered names are used up.
// Every name fits the compound file's 31 characters.
std::optional<std::string> MakeAttachmentElementName(const std::string& path,
                                                     const std::function<bool(const std::string&)>& takenInSaved,
                                                     const std::function<bool(const std::string&)>& takenInTemporary);
