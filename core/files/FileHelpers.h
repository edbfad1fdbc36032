#pragma once
// Free functions over files: existence and writability probes, whole-file copies, a file as a shared
// memory block, as Base64 text or as letter text, a text file appended to another, and file system
// facts. They keep no state and take no locks.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

class CFile;

// False for an empty path and when opening for reading fails because the file is not there (not
// found, bad path, invalid file, bad seek, I/O error or an unknown cause); true when it opens or
// fails for any other reason (permission, sharing, too many open files): the file is there.
bool FileExists(const std::string& path);
// Whether a failed open's cause (CFileException::Cause) is one FileExists takes for "not there".
bool IsMissingFileCause(int cause);

// Why a write to the file failed, for the user: message 7042 (permission), 7041 (the file is held
// under another open's exclusive lock) or 7040 (anything else, also when the file opens now), with
// the path in it. True when a message was produced.
bool CheckFileWritable(const std::string& path, std::string& message);

// Appends every line of the text file at `path` to the target. When the file does not open,
// errorText becomes message 5195 with the error's cause and system error numbers, followed by
// " (" + the system's message + ")", and the result is false.
bool AppendTextFile(CFile& target, const std::string& path, std::string& errorText);

// True when the file exists and is a directory; false for an empty path.
bool IsDirectory(const std::string& path);

// The whole file from its start; the file ends at its start. File errors propagate.
std::vector<BYTE> ReadFileBytes(CFile& file);

// Copies the whole source, from its start, into the target in 4096-byte blocks; a shared memory file
// as target takes the source in one block and becomes exactly that long. Both files end at their start. False after a
// file error, whose message (at most 255 characters) goes to *errorText when given.
bool CopyFileContents(CFile& source, CFile& target, std::string* errorText);

// The Base64 text of the whole source (leading CR LF, CR LF after every 64 characters and after a
// final padded group); the source ends at its start. False, with an empty text, for an empty source.
bool ReadFileBase64(CFile& source, std::string& text);

// Two letters per byte, "A" plus the low four bits then "A" plus the high four bits; the source ends
// at its start. True when the text is twice as long as the file.
bool FileToLetterText(CFile& source, std::string& text);

// The bytes of letter-pair text: byte i is ((c2 - 1) * 16 + (c1 - 'A')) mod 256 for the code units c1,
// c2 at 2i and 2i + 1, which reverses FileToLetterText for letters 'A' to 'P' and takes any other
// character by the same rule. An odd last character is ignored.
std::vector<BYTE> LetterTextToBytes(std::u16string_view text);

// A new block holding the whole file; null when it cannot be opened or read.
GlobalBlock ReadFileToGlobal(const std::string& path);

// A new block holding the text's bytes and a terminating zero; null for an empty text.
GlobalBlock CopyStringToGlobal(std::string_view text);

// A new block of the same size holding a copy; null for a null block.
GlobalBlock CopyGlobalHandle(const GlobalBlock& block);

// Always true: no system of the old 9x family exists here.
bool IsWindowsNT();

// File system flags of the volume holding `root`: case-sensitive search and case-preserved names,
// and the read-only volume flag when it is mounted read-only. False when the volume cannot be asked.
inline constexpr DWORD kFsCaseSensitiveSearch = 0x00000001;
inline constexpr DWORD kFsCasePreservedNames = 0x00000002;
inline constexpr DWORD kFsReadOnlyVolume = 0x00080000;
bool GetVolumeFileSystemFlags(const std::string& root, DWORD& flags);
