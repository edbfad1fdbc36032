#include "core/transfers/FtpUpload.h"

#include "tests/support/LocalFtpServer.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr const char* kUser = "surveyor";
constexpr const char* kPassword = "Tr0ub4dor";

TEST(FtpLocation, SplitsTheObjectPathAtItsLastSlash)
{
  FtpLocation location;
  ASSERT_TRUE(ParseFtpLocation("ftp://u:p@example.org:2100/a/b/plan.jpg", location));
  EXPECT_EQ(location.scheme, "ftp");
  EXPECT_EQ(location.host, "example.org");
  EXPECT_EQ(location.port, 2100);
  EXPECT_EQ(location.user, "u");
  EXPECT_EQ(location.password, "p");
  EXPECT_EQ(location.folder, "a/b");
  EXPECT_EQ(location.fileName, "plan.jpg");
  ASSERT_TRUE(ParseFtpLocation("ftp://example.org/plan", location));
  EXPECT_EQ(location.folder, "");
  EXPECT_EQ(location.fileName, "plan");
  EXPECT_EQ(location.port, 0);
  EXPECT_FALSE(ParseFtpLocation("not a url", location));
}

TEST(FtpLocation, UrlTextsShowNoUserInfo)
{
  EXPECT_EQ(UrlWithoutUserInfo("ftp://u:secret@host/a@b.png"), "ftp://***@host/a@b.png");
  EXPECT_EQ(UrlWithoutUserInfo("ftp://host/a/b.png"), "ftp://host/a/b.png");
  EXPECT_EQ(UrlWithoutUserInfo("ftp:/u:secret@host"), "ftp:/***@host");
}

class FtpUploadTest : public testing::Test {
protected:
  TempFolder m_served{"quenda-ftp"};
  TempFolder m_local;
  LocalFtpServer m_server{m_served.Path(), kUser, kPassword};

  std::string Url(const std::string& user, const std::string& password, const std::string& path) const
  {
    return "ftp://" + user + ":" + password + "@127.0.0.1:" + std::to_string(m_server.Port()) + "/" + path;
  }
};

TEST_F(FtpUploadTest, PutsTheFileUnderItsNameIntoTheFolder)
{
  std::filesystem::create_directories(m_served / "a" / "b");
  WriteWholeFile(m_local / "image.jpg", std::string("\xFF\xD8 picture bytes \x00\x01", 19));
  FtpLocation location;
  ASSERT_TRUE(ParseFtpLocation(Url(kUser, kPassword, "a/b/plan.jpg"), location));
  const FtpUploadResult result = UploadFileByFtp(location, (m_local / "image.jpg").string());
  ASSERT_EQ(result.failure, FtpFailure::kNone) << result.message;
  EXPECT_EQ(ReadWholeFile(m_served / "a" / "b" / "plan.jpg"), ReadWholeFile(m_local / "image.jpg"));
}

TEST_F(FtpUploadTest, ARefusedLoginIsAConnectFailureWithoutThePassword)
{
  WriteWholeFile(m_local / "image.png", "png");
  FtpLocation location;
  const std::string wrong = "WrongPassw0rd";
  ASSERT_TRUE(ParseFtpLocation(Url(kUser, wrong, "plan.png"), location));
  const FtpUploadResult result = UploadFileByFtp(location, (m_local / "image.png").string());
  EXPECT_EQ(result.failure, FtpFailure::kConnect);
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(result.message.find(wrong), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(m_served / "plan.png"));
}

TEST_F(FtpUploadTest, AMissingFolderIsATransferFailure)
{
  WriteWholeFile(m_local / "image.png", "png");
  FtpLocation location;
  ASSERT_TRUE(ParseFtpLocation(Url(kUser, kPassword, "none/plan.png"), location));
  const FtpUploadResult result = UploadFileByFtp(location, (m_local / "image.png").string());
  EXPECT_EQ(result.failure, FtpFailure::kTransfer);
  EXPECT_EQ(result.message.find(kPassword), std::string::npos);
}

}  // namespace
