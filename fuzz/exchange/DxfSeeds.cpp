// DXF drawings as their writers leave them, small: each entity kind the importer reads, the HEADER's
// point variables, blocks and their inserts, the LAYER table, both line ends, a drawing far enough out
// to be divided, and the files it refuses (not DXF, no shapes, a value past the range, damaged lines, a
// file cut off, blocks nesting past the shape limit).

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <initializer_list>
#include <string>

namespace seeds {

namespace {

// Puts each string on its own line. DXF reads lines in pairs, a group code and then its value, so
// a list needs an even number of strings or every later pair shifts. The closing line end lets
// results be joined directly.
std::string Groups(std::initializer_list<const char*> lines)
{
  std::string text;
  for (const char* line : lines)
    text += std::string(line) + "\n";
  return text;
}

// Ends with the EOF marker, so this has to be the last piece of a file; header, tables and blocks
// are joined in front of it.
std::string Entities(const std::string& entities)
{
  return Groups({"0", "SECTION", "2", "ENTITIES"}) + entities + Groups({"0", "ENDSEC", "0", "EOF"});
}

// Expects bare line feeds: a text already holding CR LF would come out with two carriage returns a
// line.
std::string WithCrLf(const std::string& text)
{
  std::string windows;
  for (const char c : text)
    windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return windows;
}

}  // namespace

void WriteDxfSeeds()
{
  // A line from (0,0) to (10,0) on layer Walls. It starts at its own 0 group and holds whole
  // pairs, so it fits in an entities section or inside a block.
  const std::string line = Groups({"0", "LINE", "8", "Walls", "10", "0", "20", "0", "11", "10", "21", "0"});
  const std::string layers = Groups({"0", "SECTION", "2",  "TABLES", "0", "TABLE",      "2", "LAYER",  "0", "LAYER",
                                     "2", "Walls",   "62", "3",      "6", "CONTINUOUS", "0", "ENDTAB", "0", "ENDSEC"});
  Put("dxf_import", "line-on-a-layer", layers + Entities(line));
  Put("dxf_import", "line-crlf", WithCrLf(layers + Entities(line)));
  // The colour is given twice around a 999 comment group: first 1, then 256, which in DXF means
  // the layer's colour.
  Put("dxf_import", "own-colours",
      Entities(
          Groups({"0", "LINE", "62", "1", "999", "a note", "62", "256", "10", "1", "20", "1", "11", "2", "21", "2"})));
  // The first arc stops one degree short of a full circle; the second starts at 0.4, which whole
  // degrees would lose.
  Put("dxf_import", "arcs", Entities(Groups({"0", "ARC", "10", "5", "20", "5", "40", "10", "50", "0",   "51", "359",
                                             "0", "ARC", "10", "5", "20", "5", "40", "10", "50", "0.4", "51", "90"})));
  // The circle has radius 0. The ellipse's long axis points straight up with length 10, and ratio
  // 0.5 makes the short one 5.
  Put("dxf_import", "circle-and-ellipses",
      Entities(Groups({"0",  "CIRCLE", "10", "2", "20", "3", "40", "0",  "0",  "ELLIPSE",
                       "10", "1",      "20", "1", "11", "0", "21", "10", "40", "0.5"})));
  // Bulge 1 makes the side from (1,0) to (1,1) a half circle. In the older form, vertex flag 16
  // marks a spline control point, and 17 adds the curve-fitting bit.
  Put("dxf_import", "polylines",
      Entities(Groups({"0",  "LWPOLYLINE", "70", "1",      "43", "0.5",  "10", "0",      "20", "0",
                       "10", "1",          "20", "0",      "42", "1",    "10", "1",      "20", "1",
                       "0",  "POLYLINE",   "70", "0",      "40", "0.25", "0",  "VERTEX", "10", "0",
                       "20", "0",          "0",  "VERTEX", "10", "5",    "20", "5",      "70", "16",
                       "0",  "VERTEX",     "10", "1",      "20", "1",    "70", "17",     "0",  "SEQEND"})));
  // The following LINE is all that ends this polyline.
  Put("dxf_import", "polyline-without-seqend",
      Entities(Groups({"0", "POLYLINE", "0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "2", "20", "2"}) +
               line));
  // Spelled out by hand for the blank after SECTION; it also stops without ENDSEC or EOF.
  Put("dxf_import", "section-with-a-blank", "0\nSECTION \n2\nENTITIES\n" + line);
  Put("dxf_import", "only-mtext", Entities(Groups({"0", "MTEXT", "1", "words", "0", "DIMENSION", "10", "1"})));
  const std::string header = Groups({"0",       "SECTION", "2",  "HEADER", "9",       "$PDMODE", "70", "3",     "9",
                                     "$PDSIZE", "40",      "0",  "9",      "$EXTMIN", "10",      "0",  "20",    "0",
                                     "9",       "$EXTMAX", "10", "10",     "20",      "100",     "0",  "ENDSEC"});
  // Door's base point is (1,0), so its line starts at the insertion point. Frame inserts Door at
  // half width and then itself, a cycle that would never end if followed blindly.
  const std::string blocks = Groups(
      {"0",  "SECTION", "2",  "BLOCKS", "0",  "BLOCK", "2",  "Door",   "8",  "Walls",  "10", "1",      "20", "0",
       "62", "5",       "0",  "LINE",   "62", "1",     "10", "1",      "20", "0",      "11", "2",      "21", "0",
       "0",  "CIRCLE",  "10", "1",      "20", "1",     "40", "1",      "0",  "ENDBLK", "0",  "BLOCK",  "2",  "Frame",
       "0",  "INSERT",  "2",  "Door",   "41", "0.5",   "0",  "INSERT", "2",  "Frame",  "0",  "ENDBLK", "0",  "ENDSEC"});
  // Frame's x scale 2 cancels Door's 0.5, so after the 90 degree turn Door's line runs from (5,5)
  // to (5,6).
  Put("dxf_import", "header-blocks-points-texts",
      header + layers + blocks +
          Entities(Groups({"0",  "POINT", "10", "3",     "20", "4",  "0",  "TEXT", "10", "1",     "20", "2",
                           "40", "0.12",  "1",  "abc",   "50", "90", "0",  "TEXT", "10", "1",     "20", "2",
                           "40", "0.12",  "1",  "\xE4",  "11", "1",  "21", "5",    "8",  "Walls", "0",  "INSERT",
                           "2",  "Frame", "8",  "Walls", "10", "5",  "20", "5",    "41", "2",     "50", "90"})));
  // Each block inserts the one before twice.
  std::string doubling =
      Groups({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B0"}) + line + Groups({"0", "ENDBLK"});
  for (const char* name : {"B1", "B2", "B3", "B4"}) {
    // Works for one-digit names only: for "B3", '3' - '1' gives 2, hence "B2". B4 thus unfolds to
    // 16 lines.
    const std::string previous = "B" + std::to_string(name[1] - '1');
    doubling += Groups({"0", "BLOCK", "2", name, "0", "INSERT", "2", previous.c_str(), "0", "INSERT", "2",
                        previous.c_str(), "0", "ENDBLK"});
  }
  Put("dxf_import", "doubling-blocks",
      doubling + Groups({"0", "ENDSEC"}) + Entities(Groups({"0", "INSERT", "2", "B4"})));
  // Blocks nesting ten copies a level ask for a billion lines from a few kilobytes.
  std::string nested =
      Groups({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B0"}) + line + Groups({"0", "ENDBLK"});
  // B4 already stands for 10,000 lines and B5 for 100,000, so the fuzz target's limit of 20,000 is
  // passed long before B9.
  for (int level = 1; level <= 9; ++level) {
    const std::string name = "B" + std::to_string(level);
    const std::string previous = "B" + std::to_string(level - 1);
    nested += Groups({"0", "BLOCK", "2", name.c_str()});
    for (int copy = 0; copy < 10; ++copy)
      nested += Groups({"0", "INSERT", "2", previous.c_str()});
    nested += Groups({"0", "ENDBLK"});
  }
  Put("dxf_import", "nested-blocks-past-the-limit",
      nested + Groups({"0", "ENDSEC"}) + Entities(Groups({"0", "INSERT", "2", "B9"})));
  // The second LINE breaks off after its first x, behind a complete one.
  Put("dxf_import", "cut-inside-entities",
      Groups({"0", "SECTION", "2", "ENTITIES"}) + line + Groups({"0", "LINE", "8", "Walls", "10", "0"}));
  // Letters, an empty line and a number too big for 32 bits, each standing where a group code is
  // due.
  for (const char* code : {"abc", "", "99999999999999"}) {
    const std::string name = std::string("code-line-") + (*code == '\0' ? "empty" : code);
    Put("dxf_import", name, Entities(Groups({"0", "LINE", "10", "0", "20", "0", code, "5", "11", "1", "21", "1"})));
  }
  // At the fuzz target's 100 units a foot, 3e7 becomes 3e9, more than a signed 32-bit integer
  // holds, while the first line stays near the origin.
  Put("dxf_import", "far-last-vertex", Entities(Groups({"0", "LINE", "10", "1",   "20", "1", "11", "2",   "21", "2",
                                                        "0", "LINE", "10", "3e7", "20", "4", "11", "3e7", "21", "6"})));
  Put("dxf_import", "line-at-1e12-feet",
      Entities(Groups({"0", "LINE", "10", "0", "20", "0", "11", "1e12", "21", "0"})));
}

}  // namespace seeds
