/*
 * Checks the conversion of a casebook to a variant and back, as a byte array holding a compound
 * file or as text holding its Base64. Most cases store a filled document with DuzurovovToVariant,
 * load the value into a second document with DuzurovovFromVariant and compare the two. Separate
 * tools also read or write the compound files, so an error made the same way in both directions
 * does not go unseen. The remaining cases cover how input is recognised and which error each kind
 * of bad data gives.
 */
#include "control/controls/DuzurovovTransfer.h"

#include "afx/CMemFile.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/OlefileListing.h"
#include "com/interfaces/HResult.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "com/variants/SafeArray.h"
#include "control/tests/ControlFixture.h"
#include "core/files/FileHelpers.h"
#include "markup/Base64.h"
#include "storage/Storage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr VARTYPE kByteArray = VT_ARRAY | VT_UI1;

std::vector<std::uint8_t> ArrayBytes(const VARIANT& value)
{
  // A value that is no byte array gives an empty vector here, so a wrong type shows up as a failed
  // size or content check.
  return BytesFromVariant(value).value_or(std::vector<BYTE>());
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
  // The stream is a temporary, so it is flushed and closed at the end of this statement. Other
  // programs open the file straight afterwards and need all of it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

COleVariant TextVariant(const std::string& text)
{
  COleVariant value;
  // The type has to be set together with the pointer: it tells the variant's destructor that there
  // is a string to free.
  value.vt = VT_BSTR;
  value.bstrVal = BstrFromUtf8(text);
  return value;
}

COleVariant ArrayVariant(const std::vector<std::uint8_t>& bytes)
{
  COleVariant value;
  value.vt = kByteArray;
  // The variant takes over the new array and frees it on destruction, because its type says that
  // it holds one.
  value.parray = SafeArrayFromBytes(bytes);
  return value;
}

// A sub-storage of the working file's "Attachments" holding the stream with "pixels"; its class
// identifier is the GUID when one is given.
void AddAttachmentStream(CCasebookDoc& document, const std::string& name, const std::string& streamName,
                         const std::string& guid)
{
  std::unique_ptr<storage::Storage> attachments;
  // The document needs its temporary storage before this call, and "Attachments" must already
  // exist in it, since it is opened and not created.
  ASSERT_EQ(document.GetTempStorage()->OpenStorage("Attachments", storage::Access::ReadWrite, attachments),
            storage::Status::Ok);
  std::unique_ptr<storage::Storage> attachment;
  ASSERT_EQ(attachments->CreateStorage(name, storage::CreateDisposition::Replace, attachment), storage::Status::Ok);
  if (!guid.empty()) {
    // The result of Parse is used without a check, so a caller must pass a well-formed GUID or an
    // empty string.
    ASSERT_EQ(attachment->SetClass(*storage::Clsid::Parse(guid)), storage::Status::Ok);
  }
  // Declared last and therefore released first, so the stream is closed before the storages that
  // contain it.
  std::unique_ptr<storage::Stream> stream;
  ASSERT_EQ(attachment->CreateStream(streamName, storage::CreateDisposition::Replace, stream), storage::Status::Ok);
  ASSERT_EQ(stream->Write("pixels", 6), storage::Status::Ok);
}

class DuzurovovTransferTest : public ControlFixture {
protected:
  // A stored casebook as a variant of the wanted type.
  COleVariant Stored(VARTYPE wanted)
  {
    CCasebookDoc document;
    FillCasebook(document, 1, 2);
    COleVariant value;
    const kResult result = DuzurovovToVariant(document, wanted, value);
    EXPECT_TRUE(result.m_ok) << result.m_msgText;
    return value;
  }
  // Expects the value to load the casebook that Stored writes.
  static void ExpectStoredCasebook(const VARIANT& value)
  {
    CCasebookDoc loaded;
    const kResult result = DuzurovovFromVariant(loaded, value);
    ASSERT_TRUE(result.m_ok) << result.m_msgText;
    CCasebookDoc expected;
    // Must use the same counts as Stored, one form page and two scenes, or each comparison would
    // fail.
    FillCasebook(expected, 1, 2);
    EXPECT_TRUE(SameCasebook(expected, loaded));
  }
};

TEST_F(DuzurovovTransferTest, ByteArrayIsACompoundFileThatAnIndependentReaderLists)
{
  const COleVariant value = Stored(kByteArray);
  ASSERT_EQ(value.vt, kByteArray);
  EXPECT_EQ(SafeArrayGetDim(value.parray), 1u);
  // Starts at -1 so that a call that leaves it unset cannot pass for the expected bound 0.
  LONG lower = -1;
  ASSERT_EQ(SafeArrayGetLBound(value.parray, 1, &lower), S_OK);
  EXPECT_EQ(lower, 0);
  const std::vector<std::uint8_t> bytes = ArrayBytes(value);
  // A compound file has a header of 512 bytes. The check also guards the copy of the first eight
  // bytes below.
  ASSERT_GE(bytes.size(), 512u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<std::uint8_t>{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}));
  WriteBytes(m_folder / "array.zqt", bytes);
  const std::vector<std::string> listing = OlefileListing(m_folder / "array.zqt");
  ASSERT_EQ(listing.size(), 1u);
  // In the listing a stream starts with "f" and a storage with "d". A casebook without attachments
  // or history has the one stream "Contents".
  EXPECT_EQ(listing[0].rfind("f Contents ", 0), 0u) << listing[0];
}

TEST_F(DuzurovovTransferTest, Base64IsOneLineThatDecodesToTheCompoundFile)
{
  const COleVariant value = Stored(VT_BSTR);
  ASSERT_EQ(value.vt, VT_BSTR);
  const std::string text = Utf8FromBstr(value.bstrVal);
  // The signature has 8 bytes, or 64 bits. Ten Base64 characters hold 60 of them, so this prefix
  // is fixed whatever follows in the file.
  EXPECT_EQ(text.rfind("0M8R4KGxGu", 0), 0u);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  // Python's own decoder makes the file that olefile then reads.
  std::ofstream(m_folder / "text.b64") << text;
  const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  // With validate=True Python rejects characters outside the Base64 alphabet instead of skipping
  // them. The paths stand in single quotes, so they must not contain one.
  const std::string command =
      python +
      " -c \"import base64,sys; open(sys.argv[2],'wb').write(base64.b64decode(open(sys.argv[1]).read(), "
      "validate=True))\" '" +
      (m_folder / "text.b64").string() + "' '" + (m_folder / "text.zqt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::string> listing = OlefileListing(m_folder / "text.zqt");
  ASSERT_EQ(listing.size(), 1u);
  EXPECT_EQ(listing[0].rfind("f Contents ", 0), 0u) << listing[0];
}

TEST_F(DuzurovovTransferTest, OtherWantedTypesAreRefused)
{
  CCasebookDoc document;
  // Starts with text so that the last check can show that a refusal also clears the old value.
  COleVariant value = TextVariant("left over");
  const kResult result = DuzurovovToVariant(document, VT_I4, value);
  EXPECT_EQ(result.m_msgNumber, 7902u);
  EXPECT_EQ(result.m_msgText.rfind(
                ErrorStart(7902, "Casebook document data has invalid variant type") + " " + LocationStart(23), 0),
            0u)
      << result.m_msgText;
  EXPECT_EQ(value.vt, VT_EMPTY);
}

TEST_F(DuzurovovTransferTest, BothFormsLoadBackAnEqualCasebook)
{
  CCasebookDoc original;
  FillCasebook(original, 1, 2);
  // The cast gives both list items the same type, which a braced list in a loop needs.
  for (VARTYPE wanted : {kByteArray, static_cast<VARTYPE>(VT_BSTR)}) {
    COleVariant value;
    ASSERT_TRUE(DuzurovovToVariant(original, wanted, value).m_ok) << wanted;
    CCasebookDoc loaded;
    const kResult result = DuzurovovFromVariant(loaded, value);
    ASSERT_TRUE(result.m_ok) << wanted << ": " << result.m_msgText;
    EXPECT_TRUE(SameCasebook(original, loaded)) << wanted;
  }
}

TEST_F(DuzurovovTransferTest, InputIsRecognisedByTypeSignatureAndPrefix)
{
  const std::vector<std::uint8_t> stored = ArrayBytes(Stored(kByteArray));
  COleVariant held = ArrayVariant(stored);
  COleVariant byReference;
  byReference.vt = VT_BYREF | VT_VARIANT;
  // The outer variant only points to the inner one and does not own it, so held has to stay alive
  // as long as it is used.
  byReference.pvarVal = &held;
  COleVariant number;
  number.vt = VT_I4;
  number.lVal = 5;
  // Base64 of a flat file (not of a compound file) is read as letter pairs: its bytes are no casebook.
  const std::string flatBase64 = markup::EncodeBase64Line("ZQT flat casebook header and more bytes");

  struct Case {
    const char* name;
    const VARIANT* value;
    UINT failure;  // 0: loads
    const char* text;
  } cases[] = {
      {"by reference", &byReference, 0, ""},
      {"seven bytes", nullptr, 7914, "Casebook document content is invalid"},
      {"eight flat bytes", nullptr, 5677, "An error occurred loading file"},
      {"number", &number, 7902, "Casebook document data has invalid variant type"},
      {"Base64 of a flat file", nullptr, 5677, "An error occurred loading file"},
      {"broken Base64", nullptr, 7911, "Casebook document string decoding error"},
  };
  // Seven bytes are fewer than the eight of a compound file signature and are refused at once with
  // 7914. Eight bytes get past that check and fail later, in the loader, with 5677.
  COleVariant seven = ArrayVariant({1, 2, 3, 4, 5, 6, 7});
  COleVariant eight = ArrayVariant({'Z', 'Q', 'T', 4, 5, 6, 7, 8});
  COleVariant flatText = TextVariant(flatBase64);
  // The start marks it as Base64, so the decoder runs and stops at the exclamation marks.
  COleVariant brokenText = TextVariant("0M8R4KGxGu!!");
  // The rows are filled by index, so a change in their order has to be repeated here. Row 0 and
  // row 3 already have their values.
  cases[1].value = &seven;
  cases[2].value = &eight;
  cases[4].value = &flatText;
  cases[5].value = &brokenText;
  for (const Case& c : cases) {
    CCasebookDoc document;
    const kResult result = DuzurovovFromVariant(document, *c.value);
    EXPECT_EQ(result.m_ok, c.failure == 0) << c.name << ": " << result.m_msgText;
    EXPECT_EQ(result.m_msgNumber, c.failure) << c.name;
    EXPECT_NE(result.m_msgText.find(c.text), std::string::npos) << c.name << ": " << result.m_msgText;
    if (c.failure != 0) {
      EXPECT_NE(result.m_msgText.find(LocationStart(23)), std::string::npos) << c.name;
    }
  }
}

TEST_F(DuzurovovTransferTest, BrokenBase64NamesTheSystemErrorOfDecode)
{
  std::vector<BYTE> bytes;
  // The text has the Base64 signature, so it goes to the decoder, where the accented letter is not
  // in the alphabet.
  const kResult result = DecodeDuzurovovText(u"0M8R4KGxGu\u00e9AAA", bytes);
  EXPECT_EQ(result.m_msgNumber, 7911u);
  EXPECT_NE(result.m_msgText.find("System error 13 occurred at location (Decode) "), std::string::npos)
      << result.m_msgText;
  // Nothing decoded before the bad character may reach the caller.
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(LastErrorText("", 13, "The data is invalid."), "The data is invalid.");
}

// In letter pairs A to P stand for 0 to 15, and the first letter is the low half of the byte: "AB"
// is 0 and 1, giving 0x10, and "PP" gives 0xFF. A last letter without a partner is dropped, so
// "ABC" gives the same byte as "AB".
TEST_F(DuzurovovTransferTest, TextsDecodeAsLetterPairsUnlessTheyStartWithTheSignature)
{
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"AB", u"AB", {0x10}},
      {"PP", u"PP", {0xFF}},
      {"odd length", u"ABC", {0x10}},
      {"Base64 with blanks and line breaks", u"0M8R4KGxGu\r\nE= ", {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}},
      {"signature case counts", u"0m8R4KGxGuE=", {}},
  };
  // A small "m" breaks the signature, so this text must be read as letter pairs although it looks
  // like Base64. The expected bytes come from that decoder itself.
  cases[4].bytes = LetterTextToBytes(cases[4].text);
  for (const Case& c : cases) {
    std::vector<BYTE> bytes;
    ASSERT_TRUE(DecodeDuzurovovText(c.text, bytes).m_ok) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
}

TEST_F(DuzurovovTransferTest, LetterPairsOfAStoredCasebookLoad)
{
  const std::vector<std::uint8_t> stored = ArrayBytes(Stored(kByteArray));
  CMemFile file;
  file.Write(stored.data(), static_cast<UINT>(stored.size()));
  std::string letters;
  // The position stands at the end after Write, so FileToLetterText has to return to the start
  // itself. The first byte, 0xD0, becomes "AN", which cannot be taken for the Base64 prefix.
  ASSERT_TRUE(FileToLetterText(file, letters));
  ExpectStoredCasebook(TextVariant(letters));
}

TEST_F(DuzurovovTransferTest, ACompoundFileOfAnIndependentWriterLoads)
{
  // libgsf packs the "Contents" stream of a stored casebook into a compound file of its own.
  const std::vector<std::uint8_t> stored = ArrayBytes(Stored(kByteArray));
  WriteBytes(m_folder / "stored.zqt", stored);
  std::unique_ptr<storage::Storage> root;
  ASSERT_EQ(storage::Storage::Open(m_folder / "stored.zqt", {}, root), storage::Status::Ok);
  std::unique_ptr<storage::Stream> contents;
  ASSERT_EQ(root->OpenStream("Contents", storage::Access::Read, contents), storage::Status::Ok);
  std::vector<std::uint8_t> text;
  ASSERT_EQ(contents->ReadToEnd(text), storage::Status::Ok);
  // The stream is let go before the storage it was opened from.
  contents.reset();
  root.reset();
  const fs::path packed = m_folder / "packed";
  fs::create_directories(packed);
  // The file name matters: gsf names the stream after it, and the loader looks for "Contents". The
  // command changes into the folder first so that no path gets into the name.
  WriteBytes(packed / "Contents", text);
  const std::string command =
      "cd '" + packed.string() + "' && gsf createole '" + (m_folder / "gsf.cfb").string() + "' Contents > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(m_folder / "gsf.cfb", std::ios::binary);
  // The extra parentheses around the first argument keep this line from being read as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  ExpectStoredCasebook(ArrayVariant(bytes));
}

TEST_F(DuzurovovTransferTest, AttachmentsTravelWithTheByteArray)
{
  CCasebookDoc original;
  FillCasebook(original, 0, 1);
  // Has to come first, because the helper opens "Attachments" inside this storage.
  ASSERT_TRUE(original.CreateTempStorage());
  AddAttachmentStream(original, "A1", "Image", {});
  COleVariant value;
  ASSERT_TRUE(DuzurovovToVariant(original, kByteArray, value).m_ok);
  WriteBytes(m_folder / "attached.zqt", ArrayBytes(value));
  const std::vector<std::string> listing = OlefileListing(m_folder / "attached.zqt");
  EXPECT_NE(std::find(listing.begin(), listing.end(), "d Attachments/A1"), listing.end())
      << ::testing::PrintToString(listing);

  CCasebookDoc loaded;
  ASSERT_TRUE(DuzurovovFromVariant(loaded, value).m_ok);
  // Loading must give the new document a temporary storage of its own, as that is where its
  // attachments are kept.
  ASSERT_NE(loaded.GetTempStorage(), nullptr);
  std::unique_ptr<storage::Storage> attachments;
  ASSERT_EQ(loaded.GetTempStorage()->OpenStorage("Attachments", storage::Access::Read, attachments),
            storage::Status::Ok);
  std::unique_ptr<storage::Storage> attachment;
  EXPECT_EQ(attachments->OpenStorage("A1", storage::Access::Read, attachment), storage::Status::Ok);
}

TEST_F(DuzurovovTransferTest, AnImageAttachmentKeepsItsBytesAndPreviewThroughTheByteArray)
{
  // The same GUID is the class of the storage and the id of the attached workbook. The stream is
  // later asked for by this GUID and not by the storage name "photo.jpg", so the two must agree.
  const std::string guid = "0A1B2C3D-0000-4000-8000-00000000000A";
  CCasebookDoc original;
  FillCasebook(original, 0, 1);
  ASSERT_TRUE(original.CreateTempStorage());
  AddAttachmentStream(original, "photo.jpg", "Contents", guid);
  // A cast to a reference throws when the collection is not the fake, so the test stops here
  // instead of going on with a wrong object.
  FakeWorkbook& workbook = dynamic_cast<FakeAttachments&>(*original.GetAttachColl()).Attach("photo", guid);
  workbook.SetProperty(8, "/photos/photo.jpg");
  workbook.Add("photo").bitmapPreview = "preview";
  COleVariant value;
  ASSERT_TRUE(DuzurovovToVariant(original, kByteArray, value).m_ok);

  CCasebookDoc loaded;
  ASSERT_TRUE(DuzurovovFromVariant(loaded, value).m_ok);
  ASSERT_EQ(loaded.GetAttachColl()->GetCount(), 1);
  IWorkbook* attached = loaded.GetAttachColl()->GetAt(0);
  EXPECT_EQ(attached->Qry_Property(60), guid);
  // The preview belongs to the drawing and not to the stream, so it is checked apart from the
  // bytes. The only drawing of the attached workbook has id 1.
  EXPECT_EQ(dynamic_cast<FakeDrawing&>(*attached->Lookup(1)).bitmapPreview, std::optional<std::string>("preview"));
  CMemFile bytes;
  std::string error;
  ASSERT_TRUE(loaded.ReadAttachmentStream(guid, "Contents", bytes, error)) << error;
  const std::vector<BYTE> content = ReadFileBytes(bytes);
  EXPECT_EQ(std::string(content.begin(), content.end()), "pixels");
}

TEST_F(DuzurovovTransferTest, AByteArrayCarriesTheEditHistory)
{
  CCasebookDoc original;
  FillCasebook(original, 1, 2);
  AddEditHistoryEntry(kEditCreated, "", "ann", "desk-1", original.GetEditHistory());
  AddEditHistoryEntry(kEditDownloaded, "from the server", "svc", "server", original.GetEditHistory());
  COleVariant value;
  ASSERT_TRUE(DuzurovovToVariant(original, kByteArray, value).m_ok);
  WriteBytes(m_folder / "history.zqt", ArrayBytes(value));
  const std::vector<std::string> listing = OlefileListing(m_folder / "history.zqt");
  // The history has a stream of its own, so there are two entries, "Contents" and "EditHistory",
  // where a casebook without history has one.
  ASSERT_EQ(listing.size(), 2u);
  EXPECT_EQ(listing[1].rfind("f EditHistory ", 0), 0u) << listing[1];

  CCasebookDoc loaded;
  const kResult result = DuzurovovFromVariant(loaded, value);
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  // Compares the whole history, so both entries must return with their fields and in the same
  // order.
  EXPECT_EQ(loaded.GetEditHistory(), original.GetEditHistory());
}

}  // namespace
