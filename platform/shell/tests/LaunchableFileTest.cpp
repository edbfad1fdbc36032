/*
 * Checks how a file's name and its first bytes together decide whether the file counts as
 * launchable. A table feeds one parameterised test, which turns a row's content into unsigned
 * bytes and compares the verdict with the row's. Either source is enough for a yes, so some rows
 * pair a harmless name with program content and others a program's name with no content. A
 * separate test fixes where the inspected content ends.
 */
#include "shell/LaunchableFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct LaunchableCase {
  const char* name;
  std::string fileName;
  // May be empty, which leaves the name alone to decide the row.
  std::string leadingBytes;
  bool launchable;
};

class LaunchableFileTest : public ::testing::TestWithParam<LaunchableCase> {};

TEST_P(LaunchableFileTest, TellsFilesThatRunFromFilesThatShow)
{
  const LaunchableCase& c = GetParam();
  // Copying through the iterators converts modulo 256, so '\x90' arrives as 0x90 even where char
  // is signed.
  const std::vector<std::uint8_t> bytes(c.leadingBytes.begin(), c.leadingBytes.end());
  EXPECT_EQ(IsLaunchableFile(c.fileName, bytes), c.launchable);
}

// Row names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The content comes from a C string and ends at its first NUL: "MZ\x90\x00" gives
// three bytes. The ELF literal is split because the E would otherwise be read as another hex digit
// of the escape.
INSTANTIATE_TEST_SUITE_P(Files, LaunchableFileTest,
                         ::testing::Values(LaunchableCase{"Document", "C:\\cases\\report.pdf", "%PDF-1.7", false},
                                           LaunchableCase{"Spreadsheet", "/home/a/sheet.XLSX", "PK\x03\x04", false},
                                           LaunchableCase{"TextStartingLikeAProgram", "notes.txt", "MZ\x90\x00", true},
                                           LaunchableCase{"TextWithoutMarks", "notes.txt", "Meeting at noon", false},
                                           LaunchableCase{"NoExtensionNoMarks", "README", "plain", false},
                                           LaunchableCase{"DesktopLauncherByName", "launcher.desktop", "", true},
                                           LaunchableCase{"DesktopLauncherUpperCase", "LAUNCHER.DESKTOP", "", true},
                                           LaunchableCase{"DesktopEntryUnderAnotherName", "invoice.pdf",
                                                          "# made\n[Desktop Entry]\nExec=sh", true},
                                           LaunchableCase{"ElfProgram", "photo.jpg",
                                                          "\x7F"
                                                          "ELF\x02\x01",
                                                          true},
                                           LaunchableCase{"WindowsProgram", "setup.exe", "", true},
                                           LaunchableCase{"WindowsProgramContent", "data.bin2", "MZ\x90", true},
                                           LaunchableCase{"ScriptLine", "run-me", "#!/bin/sh\nrm -rf ~", true},
                                           LaunchableCase{"ScriptLineAfterByteOrderMark", "tool",
                                                          "\xEF\xBB\xBF#!/usr/bin/env python3", true},
                                           LaunchableCase{"ShellScript", "install.sh", "echo", true},
                                           LaunchableCase{"SharedLibrary", "libx.so", "", true},
                                           LaunchableCase{"VersionedSharedLibrary", "/opt/libx.so.1.2", "", true},
                                           LaunchableCase{"BatchFile", "a.BAT", "", true},
                                           LaunchableCase{"JavaArchive", "tool.jar", "PK\x03\x04", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchableFile, LooksOnlyAtTheLeadingBytes)
{
  std::string bytes(kLaunchableSniffBytes, ' ');
  // The marker starts at index kLaunchableSniffBytes, the first one past the inspected bytes.
  bytes += "[Desktop Entry]";
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  EXPECT_FALSE(IsLaunchableFile("notes.txt", data));
}

}  // namespace
