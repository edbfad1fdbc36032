// Binary files the platform reads: compound files, bitmaps, resources and library files, and the
// match information of the SQL function "rank".

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/Dib.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageDest.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Shapes.h"
#include "office/package/Package.h"
#include "office/package/ZipEntries.h"
#include "resources/compiler/VersionRecord.h"
#include "storage/MemoryBuffer.h"
#include "storage/Storage.h"
#include "storage/Stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace seeds {

namespace {

void CompoundFileSeeds()
{
  auto buffer = std::make_shared<storage::MemoryBuffer>();
  std::unique_ptr<storage::Storage> root = NewCompoundFile(buffer);
  auto stream = [](storage::Storage& parent, const char* name, std::size_t size) {
    std::unique_ptr<storage::Stream> made;
    parent.CreateStream(name, storage::CreateDisposition::FailIfExists, made);
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<std::uint8_t>(i * 7 + size);
    made->Write(bytes.data(), bytes.size());
  };
  // A small stream and one past the small-stream limit, a nested storage and an empty stream.
  stream(*root, "Contents", 100);
  stream(*root, "Large", 4200);
  std::unique_ptr<storage::Storage> folder;
  root->CreateStorage("Folder", storage::CreateDisposition::FailIfExists, folder);
  stream(*folder, "Inner", 300);
  stream(*folder, "Empty", 0);
  // The storages carry the times of their last change: fixed ones, so that every run writes the same
  // bytes (2024-01-01 00:00 UTC in FILETIME ticks).
  constexpr std::uint64_t kTime = 133485408000000000;
  folder->SetTimes(kTime, kTime);
  folder.reset();
  root->SetTimes(0, kTime);
  root->Commit();
  root.reset();
  Put("compound_file", "tree-v3", buffer->Bytes());
}

void DibSeeds()
{
  CBitmap bitmap(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      bitmap.SetPixel(x, y, RGB(x * 60, y * 100, 200));
  for (const int bits : {1, 4, 8, 24, 32}) {
    const std::vector<std::uint8_t> packed = Dib::FromBitmap(bitmap, bits, bits == 8).Packed();
    Put("dib", "packed-" + std::to_string(bits), packed);
    // The .bmp file form: "BM", file size, two reserved words, offset of the pixel rows.
    const Dib dib = *Dib::FromPacked(packed);
    const std::uint32_t fileSize = 14 + static_cast<std::uint32_t>(packed.size());
    const std::uint32_t bitsAt = fileSize - static_cast<std::uint32_t>(dib.Bits().size());
    std::vector<std::uint8_t> file = {'B', 'M'};
    for (const std::uint32_t word : {fileSize, 0u, bitsAt})
      for (int shift = 0; shift < 32; shift += 8)
        file.push_back(static_cast<std::uint8_t>(word >> shift));
    file.insert(file.end(), packed.begin(), packed.end());
    Put("dib", "file-" + std::to_string(bits), file);
    // A file that ends in the middle of its pixel rows, as a splash picture cut short on the disk.
    if (bits == 24)
      Put("dib", "file-24-truncated", std::vector<std::uint8_t>(file.begin(), file.end() - 7));
  }
  // The old bitmap file form with the 12-byte core header: 16-bit width, height, planes and bit
  // count, then 3-byte rows of blue, green and red padded to four bytes; 3 by 2 pixels.
  std::vector<std::uint8_t> core = {'B', 'M', 50, 0, 0, 0, 0, 0, 0, 0, 26, 0,  0,
                                    0,   12,  0,  0, 0, 3, 0, 2, 0, 1, 0,  24, 0};
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 3; ++x)
      core.insert(core.end(), {static_cast<std::uint8_t>(200), static_cast<std::uint8_t>(x * 80),
                               static_cast<std::uint8_t>(row * 120)});
    core.insert(core.end(), {0, 0, 0});
  }
  Put("dib", "file-core-header", core);
}

void ResourceSeeds()
{
  const std::vector<std::uint8_t> version =
      BuildVersionRecord({{"FileVersion", "6.0.1.17"}, {"ProductName", "Quenda"}, {"CompanyName", "Quenda"}});
  Put("resource_library", "version", version);
  Put("resource_library", "accelerators", std::string_view("Ctrl+Shift+L\t40022\nF5\t7\n\nAlt+Enter\t32771\n"));
  Put("resource_library", "cursor", std::string_view("\x05\x00\x07\x00\x89PNG\r\n\x1a\n", 12));
  Put("resource_library", "string", std::string_view("Scene diagram"));

  // A library file cut down to what the reader needs: the ELF header, the version section, the
  // section names and the section headers (null, version, names).
  static const char kNames[] = "\0.quenda_version\0.shstrtab";
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_DYN;
  header.e_machine = EM_X86_64;
  header.e_version = EV_CURRENT;
  header.e_ehsize = sizeof header;
  header.e_shentsize = sizeof(Elf64_Shdr);
  header.e_shnum = 3;
  header.e_shstrndx = 2;
  const std::uint64_t versionAt = sizeof header;
  const std::uint64_t namesAt = versionAt + version.size();
  header.e_shoff = namesAt + sizeof kNames;
  Elf64_Shdr sections[3]{};
  sections[1].sh_name = 1;
  sections[1].sh_type = SHT_PROGBITS;
  sections[1].sh_offset = versionAt;
  sections[1].sh_size = version.size();
  sections[2].sh_name = 17;
  sections[2].sh_type = SHT_STRTAB;
  sections[2].sh_offset = namesAt;
  sections[2].sh_size = sizeof kNames;
  std::string file(reinterpret_cast<const char*>(&header), sizeof header);
  file.append(version.begin(), version.end());
  file.append(kNames, sizeof kNames);
  file.append(reinterpret_cast<const char*>(sections), sizeof sections);
  Put("library_file", "versioned.so", file);

  // A library file with one loadable segment inside the file, as the loader sees it.
  Elf64_Ehdr loadable = header;
  loadable.e_phoff = sizeof loadable;
  loadable.e_phentsize = sizeof(Elf64_Phdr);
  loadable.e_phnum = 1;
  loadable.e_shoff = 0;
  loadable.e_shnum = 0;
  loadable.e_shstrndx = 0;
  Elf64_Phdr segment{};
  segment.p_type = PT_LOAD;
  segment.p_offset = 0;
  segment.p_filesz = sizeof loadable + sizeof segment + 64;
  segment.p_memsz = segment.p_filesz;
  std::string segments(reinterpret_cast<const char*>(&loadable), sizeof loadable);
  segments.append(reinterpret_cast<const char*>(&segment), sizeof segment);
  segments.append(64, '\0');
  Put("library_file", "segments.so", segments);
}

// Match information of the SQL function "rank": a weight count byte, the weights, then the blob.
void SqliteRankSeeds()
{
  const auto seed = [](std::uint8_t weights, const std::vector<double>& values, const std::vector<std::int32_t>& blob) {
    std::string bytes(1, static_cast<char>(weights));
    bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
    bytes.append(reinterpret_cast<const char*>(blob.data()), blob.size() * sizeof(std::int32_t));
    return bytes;
  };
  Put("sqlite_rank", "no-weights", seed(0, {}, {1, 2, 2, 4, 1, 0, 5, 2}));
  Put("sqlite_rank", "two-weights", seed(2, {2.0, 9.0}, {1, 2, 2, 4, 1, 0, 5, 2}));
  Put("sqlite_rank", "too-many-weights", seed(4, {1, 1, 1, 1}, {1, 2, 2, 4, 1, 0, 5, 2}));
  Put("sqlite_rank", "two-phrases", seed(1, {0.5}, {2, 1, 1, 2, 1, 3, 4, 1}));
  Put("sqlite_rank", "short", seed(0, {}, {3, 3, 1}));
}

// Pictures whose bytes are another format than the ones read: an SVG that takes a local file in, and
// text formats the decoder library would otherwise pick from the bytes themselves.
void ForeignPictureSeeds()
{
  Put("image_source", "svg-linking-a-file",
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"24\" height=\"16\"><image "
      "xlink:href=\"/tmp/local.png\" width=\"24\" height=\"16\"/></svg>\n");
  Put("image_source", "pbm-text", "P1\n2 2\n0 1\n1 0\n");
  Put("image_source", "miff-header", "id=ImageMagick\ncolumns=2 rows=2\n\f\n:\x1A\xFF\xFF\xFF\xFF\xFF\xFF");
  Put("image_source", "mvg-drawing", "viewbox 0 0 24 16\nfill red\nrectangle 0 0 24 16\n");
}

// A 24 x 16 picture saved in every type the image wrapper writes, a PNG cut short and a drawing
// script that takes a local picture in.
void WrapperPictureSeeds()
{
  CISImageEx picture;
  if (picture.Create(24, 16, 24) != 0)
    return;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      BYTE* p = picture.GetPixels() + y * picture.GetRowStride() + 3 * x;
      p[0] = static_cast<BYTE>(x < 12 ? 255 : 10 * x);
      p[1] = static_cast<BYTE>(15 * y);
      p[2] = static_cast<BYTE>(y == 0 ? 255 : 40);
    }
  const struct {
    int type;
    const char* name;
  } kWritten[] = {{1, "saved-jpeg"},
                  {3, "saved-png"},
                  {4, "saved-palette-png"},
                  {6, "saved-bmp"},
                  {7, "saved-palette-bmp"},
                  {9, "saved-pcx"},
                  {10, "saved-palette-pcx"},
                  {12, "saved-tiff"},
                  {13, "saved-palette-tiff"},
                  {16, "saved-targa"},
                  {17, "saved-palette-targa"},
                  {21, "saved-grey-jpeg"},
                  {22, "saved-psd"},
                  {23, "saved-indexed-psd"},
                  {24, "saved-wbmp"},
                  {25, "saved-1bit-tiff"},
                  {26, "saved-1bit-png"},
                  {27, "saved-1bit-bmp"},
                  {29, "saved-gif"}};
  for (const auto& [type, name] : kWritten) {
    ImageDest saved;
    if (picture.WriteDest(saved, type) == 0)
      Put("image_source", name, std::string(saved.Bytes().begin(), saved.Bytes().end()));
  }
  ImageDest png;
  if (picture.WriteDest(png, ImageType::kPng) == 0)
    Put("image_source", "png-cut-short", std::string(png.Bytes().begin(), png.Bytes().begin() + 60));
  Put("image_source", "mvg-image-over", "viewbox 0 0 4 4\nimage over 0,0 4,4 '/tmp/local.png'\n");
}

// A small office package: content types, the package's relationships, a main part with a picture and
// a part nothing reaches, which a save drops.
void OfficePackageSeeds()
{
  const char* const types =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>)"
      R"(<Override PartName="/ppt/presentation.xml" )"
      R"(ContentType="application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"/>)"
      R"(</Types>)";
  const char* const rootRels =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" )"
      R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
      R"(Target="ppt/presentation.xml"/></Relationships>)";
  const char* const mainRels =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" )"
      R"(Target="media/image1.png"/></Relationships>)";
  Put("office_package", "small.pptx",
      office::WriteZipEntries({{"[Content_Types].xml", types},
                               {"_rels/.rels", rootRels},
                               {"ppt/presentation.xml", "<p:presentation/>"},
                               {"ppt/_rels/presentation.xml.rels", mainRels},
                               {"ppt/media/image1.png", "\x89PNG"},
                               {"ppt/orphan.xml", "<orphan/>"}}));
  // Parts nothing reaches that inflate to megabytes of zeros from a few kilobytes.
  Put("office_package", "unreached-zeros.pptx",
      office::WriteZipEntries({{"[Content_Types].xml", types},
                               {"_rels/.rels", rootRels},
                               {"ppt/presentation.xml", "<p:presentation/>"},
                               {"ppt/_rels/presentation.xml.rels", mainRels},
                               {"ppt/media/image1.png", std::string(2u << 20, '\0')},
                               {"ppt/zeros1.bin", std::string(2u << 20, '\0')},
                               {"ppt/zeros2.bin", std::string(2u << 20, '\0')}}));
}

// An office fixture of the tests (tests/data/office) zipped as the tests zip it: content types first,
// the other parts in name order.
std::vector<std::uint8_t> ZippedOfficeFixture(const char* fixture)
{
  const std::filesystem::path folder = std::filesystem::path(QUENDA_OFFICE_FIXTURES) / fixture;
  std::vector<office::ZipEntry> entries;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (!file.is_regular_file())
      continue;
    std::ifstream in(file.path(), std::ios::binary);
    entries.push_back({file.path().lexically_relative(folder).generic_string(),
                       std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  }
  std::ranges::sort(entries, [](const office::ZipEntry& a, const office::ZipEntry& b) {
    const bool aTypes = a.name == "[Content_Types].xml";
    const bool bTypes = b.name == "[Content_Types].xml";
    return aTypes != bTypes ? aTypes : a.name < b.name;
  });
  return office::WriteZipEntries(entries);
}

// The office fixtures, presentations and documents; and a document our model wrote with a new
// invisible rectangle carrying a bookmark in its text, where a placeholder stood.
void OfficeFixtureSeeds()
{
  struct Fixture {
    const char* family;
    const char* name;
    const char* extension;
  };
  for (const auto& [family, fixture, extension] :
       {Fixture{"office_package", "two-slides", ".pptx"}, Fixture{"office_package", "two-slides-b", ".pptx"},
        Fixture{"office_package", "one-slide", ".pptx"}, Fixture{"office_package", "text-table", ".pptx"},
        Fixture{"office_document", "letter", ".dotx"}, Fixture{"office_document", "appendix", ".docx"},
        Fixture{"office_document", "sections", ".docx"}, Fixture{"office_document", "placeholders", ".dotx"}})
    Put(family, std::string(fixture) + extension, ZippedOfficeFixture(fixture));

  const auto document =
      office::docx::Document::Read(office::Package::Read(ZippedOfficeFixture("placeholders")), "Seed");
  auto shapes = document->GetShapes();
  auto placeholder = shapes.Item("Diagram1");
  const auto anchor = placeholder.Anchor();
  placeholder.Delete();
  auto rectangle = shapes.AddShape(1, 216, 0, 40, 20, anchor);
  rectangle.SetName(std::to_string(rectangle.ID()));
  rectangle.Fill().SetTransparency(1);
  rectangle.Line().SetTransparency(1);
  document->GetBookmarks().Add("abcd", rectangle.GetTextFrame().TextRange());
  Put("office_document", "rectangle-bookmark.docx", document->ToPackage().Write());
}

// Video headers: a tiny MP4 whose one track header gives 320 x 240, an AVI main header of 176 x 144.
void VideoHeaderSeeds()
{
  const auto big32 = [](std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes += static_cast<char>(value >> shift);
  };
  const auto box = [&](const char* type, const std::string& content) {
    std::string made;
    big32(made, static_cast<std::uint32_t>(content.size() + 8));
    return made + type + content;
  };
  std::string header(76, '\0');
  big32(header, 320u << 16);
  big32(header, 240u << 16);
  Put("video_header", "tiny.mp4",
      box("ftyp", std::string("isom\0\0\x02\0isommp41", 16)) + box("moov", box("trak", box("tkhd", header))));
  std::string avi("RIFF\0\0\0\0AVI LIST\0\0\0\0hdrlavih\x38\0\0\0", 32);
  avi.resize(64, '\0');
  avi += std::string("\xB0\0\0\0\x90\0\0\0", 8);
  Put("video_header", "tiny.avi", avi);
}

}  // namespace

void WriteBinaryFileSeeds()
{
  OfficePackageSeeds();
  OfficeFixtureSeeds();
  VideoHeaderSeeds();
  CompoundFileSeeds();
  DibSeeds();
  ResourceSeeds();
  SqliteRankSeeds();
  WrapperPictureSeeds();
  ForeignPictureSeeds();
}

}  // namespace seeds
