// Casebooks of a later format, of capabilities this program lacks or with a damaged header, offered to
// the Standard control as a file and as a byte array: each is refused with its readability message and
// the control's casebook stays as it was.

#include "casebook/document/ProgramIdentity.h"
#include "com/variants/COleVariant.h"
#include "com/variants/SafeArray.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/HostDispatch.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Header offsets of the stored layout: version, family words, product name, capabilities, long version.
constexpr std::size_t kVersionAt = 0;
constexpr std::size_t kFamilyWordsAt = 4;
constexpr std::size_t kFamilyWordsSize = 8;
constexpr std::size_t kProductAt = 12;
constexpr std::size_t kCapabilitiesAt = 56;
constexpr std::size_t kLongVersionAt = 60;

// Writes the text into the header field at `offset`, zero-padded to `size`.
void PutField(Bytes& contents, std::size_t offset, std::size_t size, const std::string& text)
{
  std::fill_n(contents.begin() + static_cast<long>(offset), size, 0);
  std::copy(text.begin(), text.end(), contents.begin() + static_cast<long>(offset));
}

// The casebook file's bytes with its "Contents" header changed by `edit`.
Bytes WithHeader(const Bytes& file, const std::function<void(Bytes&)>& edit)
{
  const auto buffer = std::make_shared<storage::MemoryBuffer>();
  buffer->Assign(file);
  // The rewriting stops at its first failure; the test then fails on the unchanged bytes.
  [&] {
    std::unique_ptr<storage::Storage> root;
    ASSERT_EQ(storage::Storage::Open(buffer, {storage::Access::ReadWrite, storage::Share::Exclusive, false}, root),
              storage::Status::Ok);
    std::unique_ptr<storage::Stream> stream;
    ASSERT_EQ(root->OpenStream("Contents", storage::Access::ReadWrite, stream), storage::Status::Ok);
    Bytes contents;
    ASSERT_EQ(stream->ReadToEnd(contents), storage::Status::Ok);
    edit(contents);
    ASSERT_EQ(stream->Seek(0, storage::SeekOrigin::Begin), storage::Status::Ok);
    ASSERT_EQ(stream->Write(contents.data(), contents.size()), storage::Status::Ok);
    stream.reset();
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }();
  return buffer->Bytes();
}

// A header written by another product of the family: "Nuvax", long version "9.1.0.0", the given
// format and capabilities.
std::function<void(Bytes&)> OtherProduct(std::uint8_t version, std::uint32_t capabilities)
{
  return [version, capabilities](Bytes& contents) {
    contents[kVersionAt] = version;
    PutField(contents, kProductAt, 32, "Nuvax");
    for (std::size_t i = 0; i < 4; ++i)
      contents[kCapabilitiesAt + i] = static_cast<std::uint8_t>(capabilities >> (8 * i));
    PutField(contents, kLongVersionAt, 32, "9.1.0.0");
  };
}

class UnreadableCasebookTest : public ControlFixture {};

TEST_F(UnreadableCasebookTest, EachIsRefusedWithItsMessageAndTheCasebookStays)
{
  const Bytes stored = StoredCasebookBytes();
  const std::string product = ProgramProductName();
  const std::string laterVersion =
      "\ndue to version incompatibilities.\nThis file was last saved by Nuvax version 9.1.0.0";
  const std::string lacksCapabilities =
      "\ndue to version or technology incompatibilities.\nThis file was last saved by Nuvax version 9.1.0.0";
  struct Case {
    const char* name;
    std::function<void(Bytes&)> edit;
    WORD code;
    // The message for the file's name.
    std::function<std::string(const std::string&)> message;
  };
  const auto notOfTheFamily = [&product](const std::string& name) {
    return "An error occurred loading file\n" + name + "\nThis file is not compatible with " + product + " version " +
           ProgramVersionText();
  };
  const Case cases[] = {
      {"a later format", OtherProduct(157, 127), 5881,
       [&](const std::string& name) { return product + " is unable to open file\n" + name + laterVersion; }},
      {"this format needing capability 0x80", OtherProduct(156, 0x80), 5880,
       [&](const std::string& name) { return product + " is unable to open file\n" + name + lacksCapabilities; }},
      {"damaged family bytes",
       [](Bytes& contents) { std::fill_n(contents.begin() + kFamilyWordsAt, kFamilyWordsSize, 0xEE); }, 5882,
       notOfTheFamily},
      {"format 0", [](Bytes& contents) { contents[kVersionAt] = 0; }, 5882, notOfTheFamily},
  };
  for (const Case& c : cases) {
    const Bytes file = WithHeader(stored, c.edit);
    const std::filesystem::path path = m_folder / (std::string(c.name) + ".zqt");
    WriteFileBytes(path, file);
    COleVariant array;
    array.vt = VT_ARRAY | VT_UI1;
    array.parray = SafeArrayFromBytes(file);
    struct Route {
      const char* member;
      COleVariant argument;
      std::string name;
    };
    const Route routes[] = {
        {"DuzurovovLoadFromFile", COleVariant(path.string()), path.string()},
        {"DuzurovovLoadFromByteArray", array, ""},
    };
    for (const Route& route : routes) {
      const std::string label = std::string(c.name) + " via " + route.member;
      Held<ZQT6CtlStd> control;
      FillCasebook(control->GetDocument(), 1, 3);
      CCasebookDoc before;
      FillCasebook(before, 1, 3);
      const Answer answer = CallMethod(control.Dispatch(), route.member, {route.argument});
      ExpectFailure(answer, c.code, c.message(route.name), label);
      EXPECT_NE(answer.description.find(LocationStart(23)), std::string::npos) << label << ": " << answer.description;
      EXPECT_TRUE(SameCasebook(before, control->GetDocument())) << label;
      EXPECT_EQ(control->SceneCount(), 3) << label;
    }
  }
}

}  // namespace
