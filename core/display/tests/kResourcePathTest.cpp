/*
 * Checks a class that splits a file path or URL into its parts and then answers questions about
 * the file: its description, size and date, its icons and its thumbnail. The first tests need only
 * text, while the later ones run in a fixture that replaces the process-wide globals, desktop
 * provider, resource library and work folder. Icons are looked up through an empty sample file
 * that has the path's extension, not through the file itself. Drawing goes from there to an
 * off-screen surface and then into a fake image, where the pixels are read back.
 */
#include "core/display/kResourcePath.h"

#include "core/display/kOffscreen.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/FileListHeaders.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/FileTypeProvider.h"
#include "core/testing/FakeImage.h"
#include "core/testing/FakeInstall.h"
#include "gdi/dc/CDC.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(kResourcePathTest, SplitsPathsAndUrls)
{
  const struct {
    const char* text;
    int kind;
    const char* name;
    const char* title;
    const char* extension;
    const char* folder;
    const char* parent;
    // Null marks rows whose root is not compared, which here are the URLs.
    const char* root;
  } cases[] = {
      {"https://h/x/a/b.png", kResourcePath::kHttps, "b.png", "b", "png", "https://h/x/a", "a", nullptr},
      {"C:\\data.old\\readme", kResourcePath::kFile, "readme", "readme", "", "C:\\data.old", "data.old", "C:\\"},
      {"HTTP://h/page.html", kResourcePath::kHttp, "page.html", "page", "html", "HTTP://h", "h", nullptr},
      {"ftp://h/f", kResourcePath::kFtp, "f", "f", "", "ftp://h", "h", nullptr},
      {"/home/u/doc.tar.gz", kResourcePath::kFile, "doc.tar.gz", "doc.tar", "gz", "/home/u", "u", "/"},
      {"/x.txt", kResourcePath::kFile, "x.txt", "x", "txt", "", "", ""},
      {"a/b", kResourcePath::kFile, "b", "b", "", "a", "", ""},
      {"C:\\dir\\", kResourcePath::kFile, "", "", "", "C:\\dir", "dir", "C:\\"},
      {"/srv/.profile", kResourcePath::kFile, ".profile", "", "profile", "/srv", "srv", "/"},
  };
  // Both slash and backslash separate. The extension starts at the last dot of the file name only,
  // so data.old\readme has none, doc.tar.gz has gz and .profile has profile with nothing as its
  // title. A trailing separator means a folder without a file name, and a path such as /x.txt has
  // neither folder nor root.
  for (const auto& c : cases) {
    kResourcePath path;
    EXPECT_TRUE(path.SetPath(c.text)) << c.text;
    EXPECT_EQ(path.GetKind(), c.kind) << c.text;
    EXPECT_EQ(path.GetText(), c.text);
    EXPECT_EQ(path.GetFileName(), c.name) << c.text;
    EXPECT_EQ(path.GetTitle(), c.title) << c.text;
    EXPECT_EQ(path.GetExtension(), c.extension) << c.text;
    EXPECT_EQ(path.GetFolder(), c.folder) << c.text;
    EXPECT_EQ(path.GetParentFolder(), c.parent) << c.text;
    if (c.root) {
      EXPECT_EQ(path.GetRoot(), c.root) << c.text;
    }
  }
}

TEST(kResourcePathTest, RefusesTextsWithoutSeparatorAndForgetsTheEarlierPath)
{
  for (const char* text : {"readme.txt", ""}) {
    // Starts from a valid path, so that the checks after the refused text show the old parts were
    // cleared. The refused text itself is still kept and returned by GetText.
    kResourcePath path("/home/u/doc.txt");
    ASSERT_EQ(path.GetKind(), kResourcePath::kFile);
    EXPECT_FALSE(path.SetPath(text)) << text;
    EXPECT_EQ(path.GetKind(), kResourcePath::kNotSet);
    EXPECT_EQ(path.GetText(), text);
    EXPECT_EQ(path.GetFileName(), "");
    EXPECT_EQ(path.GetTitle(), "");
    EXPECT_EQ(path.GetExtension(), "");
    EXPECT_EQ(path.GetFolder(), "");
    EXPECT_EQ(path.GetParentFolder(), "");
    EXPECT_EQ(path.GetRoot(), "");
  }
}

TEST(kResourcePathTest, JoinsFolderAndName)
{
  const struct {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {{"/a/b", "c.txt", "/a/b/c.txt"},
               {"/a/b/", "c.txt", "/a/b/c.txt"},
               {"/a/b//", "c", "/a/b/c"},
               {"C:\\dir\\", "x", "C:\\dir/x"},
               {"/", "x", "/x"}};
  for (const auto& c : cases)
    EXPECT_EQ(JoinFolderAndName(c.folder, c.name), c.joined) << c.folder;
}

TEST(kResourcePathTest, FileListHeadersComeFromTheLanguageLibrary)
{
  const auto previousSource = GetStringSource();
  // Without a string source of its own, the lookup has to go to the resource library installed on
  // the next line. Both are process-wide and are put back before the results are compared.
  SetStringSource({});
  const auto previous = SetCurrentResourceLibrary(ResourceLibrary::Open(FakeInstall::BuiltLibrary()));
  std::string name, type, date, size;
  LoadFileListHeaders(name, type, date, size);
  SetCurrentResourceLibrary(previous);
  SetStringSource(previousSource);
  EXPECT_EQ(name, "Name");
  EXPECT_EQ(type, "Type");
  EXPECT_EQ(date, "Date Modified");
  EXPECT_EQ(size, "Size");
}

TEST(kResourcePathTest, VolumeNameNeedsARoot)
{
  // A recognisable value, because a failed query must leave the caller's string as it was. The
  // first path has no root to ask about, and the second has one that does not exist.
  std::string name = "unchanged";
  EXPECT_FALSE(kResourcePath("a/b.txt").Qry_VolumeName(name));
  EXPECT_FALSE(kResourcePath("Q:\\nowhere\\b.txt").Qry_VolumeName(name)) << "no such file system";
  EXPECT_EQ(name, "unchanged");
}

// A desktop that names every file "Desktop <name>" and offers, per size, an icon: a square of the
// icon colour whose top-left pixel is transparent. It records the paths and sizes asked for.
class FakeFileTypes : public IFileTypeProvider {
public:
  FileTypeDescription Describe(const std::string& path) override
  {
    // The path is noted so a test can check which file was asked about. The description stays
    // empty until a test fills it in, which is how the fallback names are reached.
    described.push_back(path);
    return description;
  }
  std::optional<IconImage> TypeIcon(const std::string& path, int size) override
  {
    // Noted even when no icon is handed out, so a refused request still counts.
    iconRequests.push_back({path, size});
    if (!hasIcons)
      return std::nullopt;
    IconImage icon{CBitmap(size, size), CBitmap(size, size, 1)};
    CDC color = CDC::ForBitmap(icon.color);
    color.FillSolidRect(0, 0, size, size, kIconColor);
    CDC mask = CDC::ForBitmap(icon.mask);
    mask.FillSolidRect(0, 0, size, size, RGB(0, 0, 0));
    // One white mask pixel on black makes only the corner transparent. Tests use it to see what
    // lies under the icon.
    mask.SetPixel(0, 0, RGB(255, 255, 255));
    return icon;
  }

  static constexpr COLORREF kIconColor = RGB(200, 0, 0);
  FileTypeDescription description;
  // Set to false to act as a desktop that knows no icon for the type.
  bool hasIcons = true;
  std::vector<std::string> described;
  std::vector<std::pair<std::string, int>> iconRequests;
};

// A work folder set through [Folders] AppData, current globals (grouping with ","), a fake desktop,
// no resource library and no imaging until a test installs them.
class kResourcePathFileTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The process-wide pointer now refers to a member of the fixture, so TearDown must replace it
    // before the fixture is destroyed.
    m_previousGlobals = SetCurrentGlobals(&m_globals);
    m_previousProvider = GetFileTypeProvider();
    SetFileTypeProvider(m_types);
    m_previousLibrary = SetCurrentResourceLibrary(nullptr);
  }
  void TearDown() override
  {
    SetCurrentResourceLibrary(m_previousLibrary);
    SetFileTypeProvider(m_previousProvider);
    SetCurrentGlobals(m_previousGlobals);
  }

  fs::path Work() const { return m_root.Path() / "work"; }
  fs::path Sample(const std::string& extension) const { return Work() / "Samples" / ("sample." + extension); }
  // Needs no clean-up in the test, since TearDown installs the library that was current before
  // SetUp.
  static void UseBuiltLibrary() { SetCurrentResourceLibrary(ResourceLibrary::Open(FakeInstall::BuiltLibrary())); }

  // Must be declared before m_profile, whose initialiser uses its path. Members are built in the
  // order of declaration.
  TempFolder m_root;
  TempProfile m_profile{"[Folders]\r\nAppData=" + (m_root.Path() / "work").string() + "\r\n"};
  kGlobals m_globals;
  std::shared_ptr<FakeFileTypes> m_types = std::make_shared<FakeFileTypes>();

private:
  kGlobals* m_previousGlobals = nullptr;
  std::shared_ptr<IFileTypeProvider> m_previousProvider;
  std::shared_ptr<const ResourceLibrary> m_previousLibrary;
};

TEST_F(kResourcePathFileTest, FileInfoSizesInKilobytesRoundedUp)
{
  const struct {
    std::uintmax_t bytes;
    bool globals;
    // The number is the whole kilobytes plus one: 1023 / 1024 is 0 and gives 1, 1024 gives 2, and
    // 5000000 / 1024 is 4882 and gives 4,883. Without globals, both the grouping and the unit are
    // missing.
    const char* size;
  } cases[] = {{0, true, "1 KB"},
               {1023, true, "1 KB"},
               {1024, true, "2 KB"},
               {5000000, true, "4,883 KB"},
               {1048576000, true, "1,024,001 KB"},
               {5000000, false, "4883"}};
  for (const auto& c : cases) {
    const fs::path file = m_root.Path() / "data.bin";
    WriteWholeFile(file, "");
    // Sets the length directly, so the test need not write out the 1,048,576,000 bytes of the
    // largest case.
    fs::resize_file(file, c.bytes);
    SetCurrentGlobals(c.globals ? &m_globals : nullptr);
    std::string display, type, date, size;
    std::time_t written = 0;
    EXPECT_TRUE(kResourcePath(file.string()).Qry_FileInfo(display, type, date, size, written));
    EXPECT_EQ(size, c.size) << c.bytes;
    EXPECT_FALSE(date.empty());
  }
}

TEST_F(kResourcePathFileTest, FileInfoDateIsTheLocaleDateAndTimeWithoutSeconds)
{
  // The date is laid out by the locale. The C locale fixes it as month/day/year, whatever the
  // machine is set to.
  ScopedEnv locale("LC_ALL", "C");
  const fs::path file = m_root.Path() / "report.pdf";
  WriteWholeFile(file, "x");
  const std::time_t written = 1772600767;  // 2026-03-04 05:06:07 UTC
  // The file clock may count from another epoch than the system clock, so the time has to be
  // converted before it is set.
  fs::last_write_time(file, fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(written)));

  std::string display, type, date, size;
  std::time_t time = 0;
  {
    // The text is in local time, so the zone is fixed for this one call. The block puts it back
    // before the checks.
    const ScopedTimeZone zone("UTC");
    kResourcePath(file.string()).Qry_FileInfo(display, type, date, size, time);
  }
  EXPECT_EQ(date, "03/04/26 05:06");
  EXPECT_EQ(time, written);
}

TEST_F(kResourcePathFileTest, FileInfoNamesComeFromTheDesktopOrTheExtension)
{
  const std::string file = (m_root.Path() / "missing" / "x.pdf").string();
  // Date, size and time get marker values because a missing file must leave them alone, while the
  // two names are still filled in.
  std::string display, type, date = "date", size = "size";
  std::time_t time = 42;
  EXPECT_TRUE(kResourcePath(file).Qry_FileInfo(display, type, date, size, time)) << "a missing file is no failure";
  EXPECT_EQ(display, "x.pdf");
  EXPECT_EQ(type, "PDF File");
  EXPECT_EQ(date, "date");
  EXPECT_EQ(size, "size");
  EXPECT_EQ(time, 42);
  ASSERT_EQ(m_types->described.size(), 1u);
  EXPECT_EQ(m_types->described[0], file);

  m_types->description = {"Quarterly report", "PDF document"};
  kResourcePath(file).Qry_FileInfo(display, type, date, size, time);
  EXPECT_EQ(display, "Quarterly report");
  EXPECT_EQ(type, "PDF document");

  // Without a provider the names are built from the path: the file name as it stands, and the
  // extension in capitals followed by File. A name without extension therefore gives just the word
  // with its leading space.
  SetFileTypeProvider(nullptr);
  kResourcePath(m_root / "readme").Qry_FileInfo(display, type, date, size, time);
  EXPECT_EQ(display, "readme");
  EXPECT_EQ(type, " File");
}

TEST_F(kResourcePathFileTest, SampleFileIsMadeEmptyOnceInTheWorkFolder)
{
  std::string sample;
  // The named file need not exist. Only its extension is used, to form Samples/sample.pdf in the
  // work folder.
  ASSERT_TRUE(kResourcePath("/far/away/report.pdf").Qry_SampleFile(sample));
  EXPECT_EQ(sample, Sample("pdf").string());
  EXPECT_TRUE(fs::is_regular_file(sample));
  EXPECT_EQ(fs::file_size(sample), 0u);

  WriteWholeFile(sample, "kept");
  // Another name with the same extension leads to the same sample, so the content written above
  // shows whether it was created anew.
  ASSERT_TRUE(kResourcePath("C:\\other\\B.pdf").Qry_SampleFile(sample));
  EXPECT_EQ(ReadWholeFile(sample), "kept") << "an existing sample is left alone";

  for (const char* text : {"https://h/a/b.png", "/home/u/readme", "bare.pdf"}) {
    // Unlike the volume query, a refusal here clears the caller's string. It happens for a URL,
    // for a name without extension and for a text without separator.
    sample = "old";
    EXPECT_FALSE(kResourcePath(text).Qry_SampleFile(sample)) << text;
    EXPECT_EQ(sample, "");
  }
}

TEST_F(kResourcePathFileTest, NoSampleWithoutAWorkFolder)
{
  // Takes the place of the fixture's profile for the rest of this test, so the AppData entry is no
  // longer found.
  TempProfile noAppData;
  SetCurrentGlobals(nullptr);
  std::string sample;
  EXPECT_FALSE(kResourcePath("/a/b.pdf").Qry_SampleFile(sample));
}

TEST_F(kResourcePathFileTest, LargeAndSmallIconsAreTheDesktopsIconsOfTheSample)
{
  const kResourcePath path("/docs/letter.odt");
  const auto large = path.Qry_LargeIcon();
  const auto small = path.Qry_SmallIcon();
  ASSERT_TRUE(large && small);
  EXPECT_EQ(large->Width(), 32);
  EXPECT_EQ(small->Width(), 16);
  ASSERT_EQ(m_types->iconRequests.size(), 2u);
  // The desktop is asked about the sample and not about /docs/letter.odt, which does not exist.
  EXPECT_EQ(m_types->iconRequests[0].first, Sample("odt").string());

  EXPECT_FALSE(kResourcePath("https://h/letter.odt").Qry_LargeIcon());
  m_types->hasIcons = false;
  EXPECT_FALSE(path.Qry_SmallIcon());
}

TEST_F(kResourcePathFileTest, ListIconSizesFillAWhiteSquare)
{
  for (const int size : {16, 32}) {
    kOffscreen surface;
    ASSERT_TRUE(surface.Create(size, size));
    FakeImage image;
    // The requests pile up over both sizes, and the check below expects exactly one per drawing.
    m_types->iconRequests.clear();
    ASSERT_TRUE(kResourcePath("/docs/letter.odt").DrawFileIcon(surface, size, image)) << size;
    ASSERT_EQ(m_types->iconRequests.size(), 1u);
    EXPECT_EQ(m_types->iconRequests[0].second, size);
    EXPECT_EQ(image.loadedRect.right, size);
    // The surface was not painted by the test, so the white under the transparent corner must come
    // from DrawFileIcon.
    EXPECT_EQ(image.pixels.GetPixel(0, 0), RGB(255, 255, 255)) << "transparent part over white";
    EXPECT_EQ(image.pixels.GetPixel(size / 2, size / 2), FakeFileTypes::kIconColor);
    EXPECT_EQ(image.pixels.GetPixel(size - 1, size - 1), FakeFileTypes::kIconColor);
  }
}

TEST_F(kResourcePathFileTest, OtherSizesCentreTheLargeIconInAGreyFrame)
{
  kOffscreen surface;
  ASSERT_TRUE(surface.Create(100, 100));
  FakeImage image;
  ASSERT_TRUE(kResourcePath("/docs/letter.odt").DrawFileIcon(surface, 100, image));
  // A size other than 16 or 32 uses the 32 pixel icon unscaled. It starts at (100 - 32) / 2 = 34
  // and ends at 65, so columns 33 and 66 are still white, and the grey frame is the outermost
  // pixel on each side.
  EXPECT_EQ(m_types->iconRequests.back().second, 32);
  const CBitmap& p = image.pixels;
  EXPECT_EQ(p.GetPixel(0, 0), RGB(128, 128, 128));
  EXPECT_EQ(p.GetPixel(99, 50), RGB(128, 128, 128));
  EXPECT_EQ(p.GetPixel(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(p.GetPixel(98, 98), RGB(255, 255, 255));
  EXPECT_EQ(p.GetPixel(33, 50), RGB(255, 255, 255));
  EXPECT_EQ(p.GetPixel(34, 34), RGB(255, 255, 255)) << "the icon's transparent corner";
  EXPECT_EQ(p.GetPixel(35, 34), FakeFileTypes::kIconColor);
  EXPECT_EQ(p.GetPixel(65, 65), FakeFileTypes::kIconColor);
  EXPECT_EQ(p.GetPixel(66, 65), RGB(255, 255, 255));
}

TEST_F(kResourcePathFileTest, TheGenericFileIconStandsInForAMissingTypeIcon)
{
  m_types->hasIcons = false;
  UseBuiltLibrary();
  // Loaded here as well, to have the original pixels to compare with what is drawn.
  const auto generic = LoadResourceIcon(kGenericFileIcon);
  ASSERT_TRUE(generic);
  ASSERT_EQ(generic->Width(), 32);

  kOffscreen surface;
  ASSERT_TRUE(surface.Create(100, 100));
  FakeImage image;
  ASSERT_TRUE(kResourcePath("/docs/data.unknowntype").DrawFileIcon(surface, 100, image));
  int differences = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      differences += image.pixels.GetPixel(34 + x, 34 + y) != generic->color.GetPixel(x, y);
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(image.pixels.GetPixel(0, 0), RGB(128, 128, 128));

  FakeImage small;
  kOffscreen smallSurface;
  ASSERT_TRUE(smallSurface.Create(16, 16));
  EXPECT_TRUE(kResourcePath("/docs/data.unknowntype").DrawFileIcon(smallSurface, 16, small));
}

TEST_F(kResourcePathFileTest, NoIconNoSurfaceOrNoFileLeavesTheImageUntouched)
{
  kOffscreen surface;
  FakeImage image;
  // The surface exists but Create has not been called on it yet, so this check must stay ahead of
  // the next line.
  EXPECT_FALSE(kResourcePath("/docs/letter.odt").DrawFileIcon(surface, 100, image)) << "no surface";
  ASSERT_TRUE(surface.Create(100, 100));
  EXPECT_FALSE(kResourcePath("https://h/letter.odt").DrawFileIcon(surface, 100, image)) << "not a file";
  EXPECT_FALSE(kResourcePath("/docs/readme").DrawFileIcon(surface, 100, image)) << "no sample without extension";
  // The fixture installs no resource library, so the generic icon cannot step in either.
  m_types->hasIcons = false;
  EXPECT_FALSE(kResourcePath("/docs/letter.odt").DrawFileIcon(surface, 100, image)) << "no icon at all";
  EXPECT_EQ(image.fromDcCalls, 0);
}

TEST_F(kResourcePathFileTest, ThumbnailsOfPicturesAndOfOtherFiles)
{
  // Stands in for the imaging library's format lookup: 3 for the png files, 19 for the two
  // metafile extensions and 0 for the rest. The match is by exact case, which is why .EMF is
  // spelled as in the table below.
  ScopedImageServices services({[](const std::string& name) {
                                  const std::string extension = fs::path(name).extension().string();
                                  return extension == ".png" ? 3 : extension == ".wmf" || extension == ".EMF" ? 19 : 0;
                                },
                                {},
                                {},
                                {}});
  const struct {
    const char* path;
    int thumbnailResult;
    bool asksForThumbnail;
    // The image is asked for a thumbnail only for the png rows. A non-zero result, as for
    // broken.png, falls back to the icon, while metafiles and unknown types go straight to it.
    bool drawsIcon;
  } cases[] = {{"/pics/photo.png", 0, true, false},
               {"/pics/broken.png", 5, true, true},
               {"/pics/chart.wmf", 0, false, true},
               {"/pics/chart.EMF", 0, false, true},
               {"/pics/notes.odt", 0, false, true}};
  for (const auto& c : cases) {
    kOffscreen surface;
    ASSERT_TRUE(surface.Create(100, 100));
    FakeImage image;
    image.thumbnailResult = c.thumbnailResult;
    EXPECT_TRUE(kResourcePath(c.path).MakeThumbnail(surface, image)) << c.path;
    EXPECT_EQ(image.thumbnailPath, c.asksForThumbnail ? c.path : "") << c.path;
    EXPECT_EQ(image.fromDcCalls, c.drawsIcon ? 1 : 0) << c.path;
    if (c.drawsIcon) {
      // The grey corner belongs to the framed icon drawn for sizes other than 16 and 32, so it
      // shows which of the drawings took place.
      EXPECT_EQ(image.pixels.GetPixel(0, 0), RGB(128, 128, 128)) << c.path;
    }
  }

  kOffscreen surface;
  FakeImage image;
  // A surface is required even for a picture whose thumbnail would not be drawn on it, and the
  // image is not asked at all.
  EXPECT_FALSE(kResourcePath("/pics/photo.png").MakeThumbnail(surface, image)) << "no surface";
  ASSERT_TRUE(surface.Create(100, 100));
  EXPECT_FALSE(kResourcePath("https://h/photo.png").MakeThumbnail(surface, image));
  EXPECT_FALSE(kResourcePath("/pics/").MakeThumbnail(surface, image));
  EXPECT_EQ(image.thumbnailPath, "");
}

TEST_F(kResourcePathFileTest, IconBitmapIsTheSmallIconThroughATemporaryImage)
{
  kOffscreen surface;
  ASSERT_TRUE(surface.Create(kSystemSmallIconSize, kSystemSmallIconSize));
  CBitmap bitmap;
  // The icon reaches the bitmap by way of an image object, and until the factory below is
  // installed there is nothing to create one.
  EXPECT_FALSE(kResourcePath("/docs/letter.odt").MakeIconBitmap(surface, bitmap)) << "no imaging";

  ScopedImageServices services({{}, [] { return std::make_unique<FakeImage>(); }, {}, {}});
  ASSERT_TRUE(kResourcePath("/docs/letter.odt").MakeIconBitmap(surface, bitmap));
  ASSERT_EQ(bitmap.Width(), 16);
  // The same result as the small list icon: white under the transparent corner and the icon colour
  // in the middle.
  EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(bitmap.GetPixel(8, 8), FakeFileTypes::kIconColor);
  EXPECT_EQ(m_types->iconRequests.back().second, kSystemSmallIconSize);
}

}  // namespace
