#pragma once
// Where a bare file name of a setting lies: the per-user folder of the globals.

#include <string>

// The name inside the per-user folder when it has no folder part (neither '/' nor '\'); a name with
// a folder part as it is. The per-user folder is made when missing. Empty when a bare name meets globals without a
// per-user folder.
std::string ResolveInUserFolder(const std::string& name);
