#pragma once
// The application name of the module: the module object's own name until the application globals
// rename it. The log names its file after it.

#include <string>

std::string GetModuleAppName();
void SetModuleAppName(std::string name);
