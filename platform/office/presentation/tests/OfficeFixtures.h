#pragma once
// The office fixtures of tests/data/office zipped into packages, as the tests open them.

#include "tests/support/OfficeFixture.h"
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

// The names of the presentation's slides, in show order.
std::vector<std::string> SlideNames(const Presentation& presentation);

// The package's part names of the content type.
std::vector<std::string> PartsOfType(const Package& package, const std::string& type);

// A tiny MP4 file: an "ftyp" box and a "moov" box whose one track header gives the frame size.
std::vector<std::uint8_t> TinyMp4(std::uint32_t width, std::uint32_t height, bool version1 = false);

// The slide name the round trip gives the last slide, and a link names before saving.
inline constexpr const char* kRoundTripGuid = "{0B7E5C1A-3D2F-4E6B-8A9C-1D2E3F4A5B6C}";

// The two-slide fixture edited as a slide show generator does, not yet saved: tags on slide 1 and its
// title, slide 1 duplicated (its title renamed "Heading", a tag of its own), "two-slides-b" inserted
// at the end, a tag added on slide 3, the green picture of "one-slide" added to slide 3 at
// (36, 72, 144, 108) and sent to the back, slide 3's box linked to " 256,000,No Title", slide 5 named
// kRoundTripGuid and the duplicate's heading linked to that name.
std::unique_ptr<Presentation> EditedAsAGeneratorDoes(const TempFolder& folder);

// Tests on the two-slide fixture in a folder of their own.
class TwoSlideTest : public ::testing::Test {
protected:
  std::unique_ptr<Presentation> OpenFixture();
  // Saves the presentation (it takes the saved file's name) and opens the file again.
  std::unique_ptr<Presentation> SavedAndReopened(Presentation& presentation);

  TempFolder m_folder;
};

}  // namespace office::testing
