/*
 * Exercises the way from a path to its volume label: the mount table gives the device of the
 * deepest mount holding the path, and the link in the label folder that leads to this device gives
 * the label through its name. The fixture builds its own devices, links and table in a temporary
 * folder, so the results don't depend on the machine's disks.
 */
#include "core/files/VolumeLabel.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(VolumeLabelTest, DecodesEscapedLinkNames)
{
  EXPECT_EQ(DecodeLabelLinkName("My\\x20Disk"), "My Disk");
  EXPECT_EQ(DecodeLabelLinkName("A\\x2fB\\x5C"), "A/B\\");
  EXPECT_EQ(DecodeLabelLinkName("plain"), "plain");
  // An escape needs two hex digits; anything else stays as written.
  EXPECT_EQ(DecodeLabelLinkName("odd\\x2"), "odd\\x2");
  EXPECT_EQ(DecodeLabelLinkName("odd\\xZZ"), "odd\\xZZ");
}

// A device folder, a label folder linking to it and a mount table in which the test's "mnt" folder
// (its name holding a blank) is mounted from one device and everything else from another.
class VolumeLabelFolderTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    fs::create_directories(m_root.Path() / "dev");
    fs::create_directories(m_root.Path() / "by-label");
    fs::create_directories(Mounted() / "sub");
    WriteWholeFile(m_root.Path() / "dev" / "sdz1", "");
    WriteWholeFile(m_root.Path() / "dev" / "sdz2", "");
    // The mount table writes a blank as octal \040, whereas link names use hex \x20.
    const std::string mountPoint = (m_root.Path() / "my\\040mnt").string();
    WriteWholeFile(Table(),
                   "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
                   "27 1 8:2 / / rw,relatime shared:1 - ext4 " +
                       (m_root.Path() / "dev" / "sdz2").string() +
                       " rw\n"
                       "31 27 8:1 / " +
                       mountPoint + " rw,relatime shared:5 - ext4 " + (m_root.Path() / "dev" / "sdz1").string() +
                       " rw\n");
  }

  fs::path Mounted() const { return m_root.Path() / "my mnt"; }
  std::string Labels() const { return (m_root.Path() / "by-label").string(); }
  std::string Table() const { return (m_root.Path() / "mountinfo").string(); }
  void Label(const std::string& linkName, const std::string& device) const
  {
    // The target is relative to the by-label folder. The device need not exist, which lets a test
    // make a dangling link.
    fs::create_symlink(fs::path("..") / "dev" / device, m_root.Path() / "by-label" / linkName);
  }

  TempFolder m_root;
};

TEST_F(VolumeLabelFolderTest, TheLabelOfTheDeepestMountHoldingThePath)
{
  Label("Backup\\x20Disk", "sdz1");
  Label("System", "sdz2");
  EXPECT_EQ(GetVolumeLabel((Mounted() / "sub").string(), Labels(), Table()), "Backup Disk");
  EXPECT_EQ(GetVolumeLabel(Mounted().string(), Labels(), Table()), "Backup Disk");
  // The temporary folder lies above "my mnt", so the "/" mount from sdz2 decides.
  EXPECT_EQ(GetVolumeLabel(m_root.Path().string(), Labels(), Table()), "System");
}

TEST_F(VolumeLabelFolderTest, NothingWithoutAMatchingLabel)
{
  Label("System", "sdz2");
  Label("Dangling", "sdz9");
  // The path is mounted from sdz1, to which neither link leads.
  EXPECT_EQ(GetVolumeLabel(Mounted().string(), Labels(), Table()), std::nullopt);
  // A missing path has no label, although the "/" mount would cover it.
  EXPECT_EQ(GetVolumeLabel((m_root.Path() / "absent").string(), Labels(), Table()), std::nullopt);
  EXPECT_EQ(GetVolumeLabel(Mounted().string(), (m_root.Path() / "no-labels").string(), Table()), std::nullopt);
}

}  // namespace
