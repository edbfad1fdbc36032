#pragma once
// The byte helpers of the image writers written here: integers in either byte order and the whole
// file written at once.

#include "afx/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

void PutLittle16(std::vector<BYTE>& out, std::uint32_t value);
void PutLittle32(std::vector<BYTE>& out, std::uint32_t value);
void PutBig16(std::vector<BYTE>& out, std::uint32_t value);
void PutBig32(std::vector<BYTE>& out, std::uint32_t value);

// Creates or truncates the file and writes the bytes; false when that fails.
bool WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes);
