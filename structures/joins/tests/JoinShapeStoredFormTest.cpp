// The stored forms of the line members and their elements, byte for byte: a whole record and the
// contents form the undo snapshots keep, each as files already written hold them, and each read
// back and written again unchanged.
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/ceWire.h"
#include "structures/formlayout/flElement.h"
#include "structures/formlayout/flLine.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace joinshapestoredform_test {

// Gives two lower-case digits per byte without gaps, the same spelling as the expected strings,
// because the test compares text. The bytes 1 and 255 become "01ff"; no bytes give an empty
// string.
std::string Hex(const std::vector<BYTE>& bytes)
{
  std::string text;
  for (const BYTE byte : bytes) {
    // Room for two digits and the terminating zero that snprintf writes.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

// The inverse of Hex: "01ff" gives back 1 and 255. A pair that doesn't start with a hex digit
// makes std::stoi throw, which fails the test.
std::vector<BYTE> FromHex(const std::string& text)
{
  std::vector<BYTE> bytes;
  // Adding to i, rather than subtracting from the unsigned size, keeps an empty text from wrapping
  // round to a huge limit.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<BYTE>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Runs the shape through a storing archive into memory and returns the bytes. The shape isn't
// const because the same serialize methods also load.
std::vector<BYTE> Stored(kShape& shape, bool contentsOnly)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  if (contentsOnly)
    shape.SerializeContents(ar);
  else
    shape.Serialize(ar);
  // The archive is closed before the file gives up its block, since bytes may still wait in the
  // archive's buffer.
  ar.Close();
  return BlockBytes(file.Detach());
}

// Fills the shape from bytes that Stored would produce with the same contentsOnly; the two forms
// differ, so a mismatched flag would read fields at the wrong places.
void Load(kShape& shape, const std::vector<BYTE>& bytes, bool contentsOnly)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  if (contentsOnly)
    shape.SerializeContents(ar);
  else
    shape.Serialize(ar);
}

// A style, a property and the kind's own flag word, so that every part of the record is set.
template <class Shape>
std::unique_ptr<kShape> Dressed(std::unique_ptr<Shape> shape, DWORD flags)
{
  shape->Qry_Style().SetProfile(24);
  shape->Qry_Style().SetLineColor(COLORREF{0x0000FF}, 0);
  // Property 34 is a line member's extension at the start of its first side; elements get it too,
  // so that their records also carry a property.
  shape->SetProperty(34, "2.5");
  DWORD* word = nullptr;
  // A kind that answers -1 has no flag set to write to, and the flags passed for it are then
  // ignored. The word pointer is only there because the call asks for it.
  if (const int set = shape->Qry_FlagSet(word); set != -1)
    shape->SetFlag(set, flags, true);
  return shape;
}

// Makes a line member whose two lines share neither end: the reference line rises by 50 over its
// 300 units while the first line stays level. SameEnds is therefore false, and the stored form has
// to carry both lines.
template <class Line>
std::unique_ptr<kShape> TurnedLine(DWORD flags)
{
  auto line = std::make_unique<Line>(SPoint(10, 20), SPoint(310, 20));
  line->SetReferenceLine(olLn(SPoint(-5, 7), SPoint(295, 57)));
  return Dressed(std::move(line), flags);
}

// One shape with its two expected stored forms in hex. Both factories return a new shape on each
// call, so no state passes from one check to the next.
struct Case {
  const char* name;
  std::function<std::unique_ptr<kShape>()> make;
  // An empty shape of the kind, to read the bytes into.
  std::function<std::unique_ptr<kShape>()> blank;
  // What Serialize writes for the made shape.
  const char* record;
  // What SerializeContents writes for the same shape.
  const char* contents;
};

// The wall appears twice: once with differing lines and both join flags, once with only the line
// given to its constructor and no flags. A new kind needs both strings as well as both factories.
const Case kCases[] = {
    {"wall, turned, both ends joined", [] { return TurnedLine<seWall>(seWall::kStartJoined | seWall::kEndJoined); },
     [] { return std::make_unique<seWall>(); },
     "0201030000000500000000000100220003322e3502180002010000ffff010004006b734c6e0201ff000000000000000000000000020100000"
     "0000001010a00140001360114000101fbff07000127013900",
     "0001010a00140001360114000101fbff07000127013900"},
    {"wall, unturned, no joins", [] { return Dressed(std::make_unique<seWall>(SPoint(0, 0), SPoint(0, 400)), 0); },
     [] { return std::make_unique<seWall>(); },
     "02000500000000000100220003322e3502180002010000ffff010004006b734c6e0201ff00000000000000000000000002010000000001010"
     "1000000000100009001",
     "010101000000000100009001"},
    {"wire, turned, end inside another", [] { return TurnedLine<ceWire>(ceWire::kEndJoined); },
     [] { return std::make_unique<ceWire>(); },
     "0101080000000500000000000100220003322e3502180002010000ffff010004006b734c6e0201ff000000000000000000000000020100000"
     "0000001010a00140001360114000101fbff07000127013900",
     "0001010a00140001360114000101fbff07000127013900"},
    {"form line, turned, start on another", [] { return TurnedLine<flLine>(flLine::kStartJoined); },
     [] { return std::make_unique<flLine>(); },
     "0101010000000500000000000100220003322e3502180002010000ffff010004006b734c6e0201ff000000000000000000000000020100000"
     "0000001010a00140001360114000101fbff07000127013900",
     "0001010a00140001360114000101fbff07000127013900"},
    {"wall element",
     [] { return Dressed(std::make_unique<seWallElement>(7, olLn(SPoint(0, 0), SPoint(600, 0)), 0.25, 90.5), 0); },
     [] { return std::make_unique<seWallElement>(); },
     "010500000000000100220003322e3502180002010000ffff010004006b734c6e0201ff0000000000000000000000000201000000000700000"
     "00101000000000158020000000000000000d03f0000000000a05640",
     "0101000000000158020000000000000000d03f0000000000a05640"},
    {"circuit element on a wire with the top bit set",
     [] {
       // The number is 2147483651, beyond the signed 32-bit maximum of 2147483647, so it has to
       // stay a DWORD all the way.
       return Dressed(std::make_unique<ceElement>(DWORD{0x80000003}, olLn(SPoint(0, 0), SPoint(0, 500)), 0.75, 60.0),
                      ceElement::kFlipped);
     },
     [] { return std::make_unique<ceElement>(); },
     "0201010000000500000000000100220003322e3502180002010000ffff010004006b734c6e0201ff000000000000000000000000020100000"
     "00003000080010100000000010000f401000000000000e83f0000000000004e40",
     "03000080010100000000010000f401000000000000e83f0000000000004e40"},
    {"form tag",
     [] { return Dressed(std::make_unique<flElement>(12, olLn(SPoint(100, 0), SPoint(100, -800)), 0.5, 120.0), 0x1); },
     [] { return std::make_unique<flElement>(); },
     "0301010000000500000000000100220003322e3502180002010000ffff010004006b734c6e0201ff000000000000000000000000020100000"
     "0000c000000010164000000016400e0fc000000000000e03f0000000000005e40",
     "0c000000010164000000016400e0fc000000000000e03f0000000000005e40"},
};

// Checks writing and reading separately for each case and form. EXPECT rather than ASSERT lets the
// remaining cases run after a mismatch, and the case's name in the message tells which one failed.
TEST(JoinShapeStoredForm, RecordsAndContentsKeepTheirBytes)
{
  for (const Case& c : kCases) {
    for (const bool contentsOnly : {false, true}) {
      const char* expected = contentsOnly ? c.contents : c.record;
      // Made anew for each form, so that storing the record can't be influenced by storing the
      // contents.
      const std::unique_ptr<kShape> shape = c.make();
      const std::vector<BYTE> bytes = Stored(*shape, contentsOnly);
      EXPECT_EQ(Hex(bytes), expected) << c.name << (contentsOnly ? ", contents" : ", record");

      // The bytes as files hold them read into an empty shape of the kind and written again.
      const std::unique_ptr<kShape> loaded = contentsOnly ? c.make() : c.blank();
      // The expected bytes are loaded, not those just stored, so reading is tested against the
      // fixed form even when writing has changed. A record goes into a blank shape, contents into
      // one already dressed by make.
      Load(*loaded, FromHex(expected), contentsOnly);
      // Storing again turns the loaded state into text that can be compared without asking the
      // shape for its fields.
      EXPECT_EQ(Hex(Stored(*loaded, contentsOnly)), expected)
          << c.name << (contentsOnly ? ", contents" : ", record") << " read back";
    }
  }
}

}  // namespace joinshapestoredform_test
