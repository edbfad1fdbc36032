#pragma once
// The office fixtures of tests/data/office zipped into packages, as the tests open them.

#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace office {
class Package;
class Presentation;
}  // namespace office

namespace office::testing {

// The fixture folder's files zipped, [Content_Types].xml first and the rest in name order.
std::vector<std::uint8_t> ZippedFixture(const std::string& fixture);

// A file of the fixtures' folder (tests/data/office/<relative>).
std::filesystem::path FixtureFile(const std::string& relative);

// The package's part names of the content type.
std::vector<std::string> PartsOfType(const Package& package, const std::string& type);

// The zipped fixture written to `file`, returned for the caller's convenience.
std::filesystem::path WriteFixture(const std::string& fixture, const std::filesystem::path& file);

// Tests on the two-slide fixture in a folder of their own.
class TwoSlideTest : public ::testing::Test {
protected:
  std::unique_ptr<Presentation> OpenFixture();
  // Saves the presentation (it takes the saved file's name) and opens the file again.
  std::unique_ptr<Presentation> SavedAndReopened(Presentation& presentation);

  TempFolder m_folder;
};

}  // namespace office::testing
