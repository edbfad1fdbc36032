// Crafted archives in which one stored object is named by two owners. Each loads up to the second
// owner, which the owning read refuses, and everything loaded is deleted once. The same bytes are the
// archive fuzzing seeds in fuzz/corpus/archive/.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfWrap.h"
#include "geometry/figures/figure/kFigure.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Reads blank-separated hex numbers, each narrowed to a byte. Extraction ends at the end of the
// text or at the first token that is not hex.
std::vector<BYTE> FromHex(const char* text)
{
  std::istringstream in(text);
  std::vector<BYTE> bytes;
  for (unsigned value = 0; in >> std::hex >> value;)
    bytes.push_back(static_cast<BYTE>(value));
  return bytes;
}

TEST(SharedStoredObject, ASecondOwnerIsRefusedAndEverythingLoadedIsDeletedOnce)
{
  const struct {
    const char* name;
    const CRuntimeClass* first;  // the first owner, which loads whole
    const char* bytes;
  } kCases[] = {
      {"two circles whose second square is the first's", RUNTIME_CLASS(cfCirc),
       "FF FF 01 00 06 00 63 66 43 69 72 63 01 FF FF 01 00 04 00 63 66 53 71 01 01 01 00 00 00 00 14 00 "
       "00 00 14 00 00 00 00 00 00 00 00 00 00 00 01 80 01 04 00"},
      {"two wrappers holding one rectangle", RUNTIME_CLASS(cfWrap),
       "FF FF 01 00 06 00 63 66 57 72 61 70 FF FF 01 00 06 00 63 66 52 65 63 74 01 01 00 00 00 00 14 00 "
       "00 00 0A 00 00 00 00 00 00 00 00 00 00 00 01 80 04 00"},
      {"two polygons whose second's first side is the first's", RUNTIME_CLASS(cfPolyg),
       "FF FF 01 00 07 00 63 66 50 6F 6C 79 67 03 03 00 FF FF 01 00 05 00 6F 6C 41 72 63 02 01 00 00 00 "
       "00 01 64 00 00 00 00 03 80 02 01 64 00 00 00 01 00 00 64 00 00 03 80 02 01 00 00 64 00 01 00 00 "
       "00 00 00 01 01 32 00 32 00 64 00 00 00 64 00 00 00 00 00 00 00 00 00 00 00 01 80 03 03 00 04 00 "
       "03 80 02 01 64 00 00 00 01 00 00 64 00 00 03 80 02 01 00 00 64 00 01 00 00 00 00 00 01 01 32 00 "
       "32 00 64 00 00 00 64 00 00 00 00 00 00 00 00 00 00 00"},
      {"a wrapper holding the square inside a circle", RUNTIME_CLASS(cfCirc),
       "FF FF 01 00 06 00 63 66 43 69 72 63 01 FF FF 01 00 04 00 63 66 53 71 01 01 01 00 00 00 00 14 00 "
       "00 00 14 00 00 00 00 00 00 00 00 00 00 00 FF FF 01 00 06 00 63 66 57 72 61 70 04 00"},
  };
  for (const auto& c : kCases) {
    std::vector<BYTE> bytes = FromHex(c.bytes);
    // The vector is declared ahead of the file and the archive, so it outlives both of them.
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    // Owns what has loaded and deletes each entry when the case ends. If a second owner were let
    // in, the shared object would be deleted twice here.
    std::vector<std::unique_ptr<CObject>> loaded;
    try {
      // The loop is meant to end by the exception. Running out of bytes normally means that the
      // second owner was accepted, which the line after the loop reports as a failure.
      while (ar.BytesRemaining() > 0)
        loaded.emplace_back(ar.ReadObject(nullptr));
      ADD_FAILURE() << c.name << ": the second owner loaded";
    } catch (const CArchiveException& e) {
      // The cause is checked so that a read failing for some other reason, such as truncated
      // bytes, does not count as the refusal.
      EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << c.name;
    }
    // An entry is added only after ReadObject has returned, so the refused second owner leaves
    // none and the count stays at 1.
    ASSERT_EQ(loaded.size(), 1u) << c.name;
    EXPECT_TRUE(loaded[0]->IsKindOf(c.first)) << c.name;
    // The list holds CObject pointers, so the figure interface is reached by a checked cast.
    // Bounds that are not empty show that the first owner is still usable after the second was
    // refused.
    const auto* figure = dynamic_cast<const kFigure*>(loaded[0].get());
    ASSERT_NE(figure, nullptr) << c.name;
    EXPECT_FALSE(figure->Qry_BoundingRect().IsEmpty()) << c.name;
  }
}

}  // namespace
