#pragma once
// The office fixtures of tests/data/office zipped into packages, as the tests open them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace office::testing {

// The fixture folder's files zipped, [Content_Types].xml first and the rest in name order.
std::vector<std::uint8_t> ZippedFixture(const std::string& fixture);

// The zipped fixture written to `file`, returned for the caller's convenience.
std::filesystem::path WriteFixture(const std::string& fixture, const std::filesystem::path& file);

}  // namespace office::testing
