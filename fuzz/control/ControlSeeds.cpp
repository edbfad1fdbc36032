// Case data as the host hands it over, old and new, and nested 20,000 deep: that was once accepted and
// written back with a tab a level, for seconds and gigabytes.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string_view>

namespace seeds {

void WriteControlSeeds()
{
  Put("case_data", "docprop.xml",
      std::string_view(
          "<DOCPROP><CASE_NUMBER>7</CASE_NUMBER><LOCATION>Main &amp; 1st</LOCATION>"
          "<DIAGRAM_DESCRIPTION>Two cars.</DIAGRAM_DESCRIPTION><DATE_FULL>2026-01-02</DATE_FULL></DOCPROP>"));
  Put("case_data", "older.xml",
      std::string_view("<DOCPROP><CASE_NUMBER>12</CASE_NUMBER><LOCATION>Elm</LOCATION><DATE_FULL>1999</DATE_FULL>"
                       "<NARRATIVE>North bound.</NARRATIVE></DOCPROP>"));
  Put("case_data", "deep.xml",
      "<DOCPROP><CASE_NUMBER>1</CASE_NUMBER>" + Nested(kDeepXmlLevels, "<N>", "</N>", "x") + "</DOCPROP>");
}

}  // namespace seeds
