#pragma once
// Opening a file that a casebook names, where the casebook may come from anyone: a file the desktop
// would run rather than show (a program, a script, a launcher) opens only after the user agreed.

#include <cstdint>
#include <string>
#include <vector>

// The leading bytes of a file, as many as the launchable test looks at; none when it does not read.
std::vector<std::uint8_t> LeadingFileBytes(const std::string& path);

// Whether the file at the path may be opened: true when neither its shown name nor its leading bytes
// mark it as something that runs, else the user's answer to string 8503 with the shown name (Yes/No,
// No the default, which is also the answer while message boxes are off and without an application).
bool ConfirmOpeningFile(const std::string& path, const std::string& shownName);
