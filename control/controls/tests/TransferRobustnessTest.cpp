// Damaged copies of a stored casebook's byte array and Base64 text, read by the transfer routines of
// a build with AddressSanitizer: each ends in a kResult, never a crash, hang or huge allocation.

#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "com/variants/SafeArray.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/tests/ControlFixture.h"
#include "markup/Base64.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

// The failures a damaged input may end in.
const std::set<UINT> kTransferFailures = {5677, 5880, 5881, 5882, 5884, 5887, 7906, 7911, 7914};

class TransferRobustnessTest : public ControlFixture {
protected:
  // Reads the bytes as a byte array; true when they loaded.
  static bool LoadBytes(const std::vector<std::uint8_t>& bytes)
  {
    COleVariant value;
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = SafeArrayFromBytes(bytes);
    return Load(value);
  }
  static bool LoadText(const std::string& text)
  {
    COleVariant value;
    value.vt = VT_BSTR;
    value.bstrVal = BstrFromUtf8(text);
    return Load(value);
  }
  static bool Load(const VARIANT& value)
  {
    CCasebookDoc document;
    const kResult result = DuzurovovFromVariant(document, value);
    if (!result.m_ok) {
      EXPECT_EQ(kTransferFailures.count(result.m_msgNumber), 1u) << result.m_msgText;
      EXPECT_FALSE(result.m_msgText.empty());
    }
    return result.m_ok;
  }

  std::mt19937 m_random{20261214};
};

TEST_F(TransferRobustnessTest, TruncatedByteArraysAndTextsFail)
{
  const std::vector<std::uint8_t> stored = StoredCasebookBytes();
  ASSERT_TRUE(LoadBytes(stored));
  const std::string text = markup::EncodeBase64Line(std::string(stored.begin(), stored.end()));
  ASSERT_TRUE(LoadText(text));
  std::uniform_int_distribution<std::size_t> byteCut(0, stored.size() - 1);
  std::uniform_int_distribution<std::size_t> textCut(0, text.size() - 1);
  for (int i = 0; i < 150; ++i) {
    const std::size_t cut = byteCut(m_random);
    EXPECT_FALSE(LoadBytes(std::vector<std::uint8_t>(stored.begin(), stored.begin() + static_cast<long>(cut))))
        << "bytes cut at " << cut;
    const std::size_t textLength = textCut(m_random) / 4 * 4;
    EXPECT_FALSE(LoadText(text.substr(0, textLength))) << "text cut at " << textLength;
  }
}

TEST_F(TransferRobustnessTest, BitFlippedByteArraysAndTextsEndInAResult)
{
  const std::vector<std::uint8_t> stored = StoredCasebookBytes();
  const std::string text = markup::EncodeBase64Line(std::string(stored.begin(), stored.end()));
  std::uniform_int_distribution<std::size_t> byteAt(0, stored.size() - 1);
  std::uniform_int_distribution<std::size_t> charAt(0, text.size() - 1);
  std::uniform_int_distribution<int> bit(0, 7);
  std::uniform_int_distribution<int> flips(1, 8);
  int failed = 0;
  for (int i = 0; i < 300; ++i) {
    std::vector<std::uint8_t> bytes = stored;
    std::string damaged = text;
    for (int n = flips(m_random); n > 0; --n) {
      bytes[byteAt(m_random)] ^= static_cast<std::uint8_t>(1 << bit(m_random));
      damaged[charAt(m_random)] ^= static_cast<char>(1 << bit(m_random));
    }
    failed += LoadBytes(bytes) ? 0 : 1;
    failed += LoadText(damaged) ? 0 : 1;
  }
  // Most flips land where a reader notices; a flip in unused space or a drawing's name may not.
  EXPECT_GT(failed, 300);
}

}  // namespace
