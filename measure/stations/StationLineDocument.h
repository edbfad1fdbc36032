#pragma once
// The station line's measurements handed to other programs: on the clipboard as tab-separated
// text, SYLK and RTF in one copy, and as an RTF document file opened with the user's program.

#include "core/seams/desktop/ClipboardServices.h"

#include <optional>
#include <string>

class kDgmScale;
class kStationLn;

// The name word processors offer and take RTF under on the clipboard.
inline constexpr char kRtfClipboardFormat[] = "text/rtf";
// The document files: "ZQT1.rtf" to "ZQT9.rtf" in the folder "Hembrix/ZQT" of the user's
// application data.
inline constexpr int kDocumentFileCount = 9;

// The text, the SYLK sheet (under "application/x-sylk") and the RTF document titled "Station Line
// Measurement Points" (under "text/rtf"), each only when not empty.
ClipboardContent StationLineClipboardContent(const kStationLn& line, const kDgmScale& scale, bool metric);
// Puts them on the clipboard in one copy; false when there was nothing to put or it refused them.
bool CopyStationLineToClipboard(const kStationLn& line, const kDgmScale& scale, bool metric);

// Writes the bytes into the first of ZQT1.rtf … ZQT9.rtf in the folder that is free: not held
// under a lock by another program, no office lock file ".~lock.<name>#" beside it and not a
// symbolic link. The file's path, or none when all nine are busy or none could be written.
std::optional<std::string> WriteFirstFreeDocument(const std::string& folder, const std::string& bytes);

// "View as Document": the RTF document into the first free file of the user's application-data
// folder "Hembrix/ZQT" (made when missing), opened with the user's program without waiting. Nothing
// happens when the folders cannot be made, the document is empty or no file is free.
void ViewStationLineAsDocument(const kStationLn& line, const kDgmScale& scale, bool metric);
