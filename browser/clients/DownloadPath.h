#pragma once
// Where a download of the map browser is proposed: the user's documents folder and the name the
// server suggests, cleaned so that it can only name a file directly inside that folder.

#include <string>
#include <string_view>

// The last path component of the suggested name ("/" and "\" both separate) without control
// characters, at most 255 bytes; "download" when nothing usable is left ("", ".", "..").
std::string CleanDownloadFileName(std::string_view suggested);

// The documents folder (created when missing) joined with the cleaned name; empty when there is no
// documents folder to be had.
std::string GetDownloadPath(std::string_view suggested);
