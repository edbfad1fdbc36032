#include "browser/clients/DownloadPath.h"

#include <gtest/gtest.h>
#include <string>

namespace {
struct NameCase {
  const char* name;
  std::string suggested;
  std::string expected;
};

class CleanDownloadName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CleanDownloadName, KeepsOnePlainFileName)
{
  EXPECT_EQ(CleanDownloadFileName(GetParam().suggested), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CleanDownloadName,
    ::testing::Values(NameCase{"plain", "map.kml", "map.kml"}, NameCase{"parent_folders", "../../x", "x"},
                      NameCase{"folder_parts", "a/b", "b"}, NameCase{"backslashes", "C:\\temp\\..\\m.png", "m.png"},
                      NameCase{"absolute", "/etc/passwd", "passwd"},
                      NameCase{"control_characters", "ma\x01p\n.k\x7Fml", "map.kml"}, NameCase{"empty", "", "download"},
                      NameCase{"dot_dot", "..", "download"}, NameCase{"trailing_separator", "a/", "download"},
                      NameCase{"only_controls", std::string("\x02\x03\0", 3), "download"},
                      NameCase{"dot_dot_after_controls", ".\x01.", "download"},
                      NameCase{"utf8_kept",
                               "Stra\xC3\x9F"
                               "e.svg",
                               "Stra\xC3\x9F"
                               "e.svg"},
                      NameCase{"too_long_cut_on_a_character", std::string(254, 'a') + "\xC3\x9F",
                               std::string(254, 'a')}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
