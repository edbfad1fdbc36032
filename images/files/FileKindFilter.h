#pragma once
// Which files the attachment file lists show: the kinds a user ticks (pictures, PDF, audio, video)
// over extension groups the settings may widen, and the case files of the case list.

#include <string>

namespace FileKindFilter {

inline constexpr int kPictures = 1;
inline constexpr int kPdf = 2;
inline constexpr int kAudio = 4;
inline constexpr int kVideo = 8;
inline constexpr int kEverything = 0xFFFF;

// Lower-case extensions framed and separated by "|", e.g. "|wav|mp3|".
struct ExtensionGroups {
  std::string pdf = "|pdf|";
  std::string audio = "|wav|mp3|wma|ra|";
  std::string video = "|avi|mpg|wmv|";
};

// The groups as [Attachments] ExtPDF, ExtAudio and ExtVideo give them, lower-cased, with the defaults
// above.
ExtensionGroups LoadExtensionGroups();

// Whether a list filtered by `flags` shows the file: never a shortcut; under kEverything every path
// with a folder and a name; otherwise a picture (by the image wrapper's extensions) under kPictures,
// any other file when its extension is in a ticked group, and a path without a folder part.
bool IncludeFile(const std::string& path, int flags, const ExtensionGroups& groups);

// Whether the file's extension, with its dot, is the case file extension, ignoring case.
bool IsCaseFile(const std::string& path, const std::string& caseExtension);

}  // namespace FileKindFilter
