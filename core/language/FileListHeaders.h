#pragma once
// The column titles of file lists, in the user's language.

#include <string>

void LoadFileListHeaders(std::string& name, std::string& type, std::string& date, std::string& size);
