#pragma once
// The temporary files the document's reports are written to before the user's program shows them.

#include <string>

class CFile;

// Creates and opens (read-write, exclusive) a new temporary file of the extension in the work folder,
// kept as long as the temporary-file lifetime setting says; false when none could be made.
bool CreateReportFile(const std::string& extension, CFile& file, std::string& path);

// A new temporary report file of the extension holding the text; false when it could not be written.
bool WriteReportFile(const std::string& extension, const std::string& text, std::string& path);
