/*
 * Runs MapImageBase64 over a table of texts: two image data URLs must lose everything up to the
 * comma, while the texts of other shapes must come back unchanged.
 */
#include "browser/clients/MapImageData.h"

#include <gtest/gtest.h>

namespace {
TEST(MapImageData, OnlyTheDataOfABase64DataUrlIsHandedOn)
{
  // In "not base64" the marker stands after the first comma, so it is data.
  const struct {
    const char* name;
    const char* text;
    const char* data;
  } cases[] = {
      {"png", "data:image/png;base64,QUJD", "QUJD"},
      {"jpeg", "data:image/jpeg;base64,/9j/4A==", "/9j/4A=="},
      {"png prefix alone", "data:image/png;base64,", ""},
      {"shorter than a png prefix", "data:x", "data:x"},
      {"empty", "", ""},
      {"not base64", "data:text/plain,a;base64,b", "data:text/plain,a;base64,b"},
      {"no comma", "data:image/png;base64", "data:image/png;base64"},
      {"not a data url", "QUJD;base64,x", "QUJD;base64,x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapImageBase64(c.text), c.data) << c.name;
}
}  // namespace
