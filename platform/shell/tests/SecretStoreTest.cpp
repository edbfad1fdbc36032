#include "shell/SecretStore.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The processes whose environment holds this entry ("HOME=/tmp/..."): everything a session started,
// whoever its parent is now.
std::vector<pid_t> ProcessesWithEnvironment(const std::string& entry)
{
  std::vector<pid_t> found;
  for (const auto& process : std::filesystem::directory_iterator("/proc")) {
    const std::string name = process.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(c) != 0; }))
      continue;
    const std::string environment = ReadWholeFile(process.path() / "environ");
    for (std::size_t start = 0; start < environment.size();) {
      const std::size_t end = std::min(environment.find('\0', start), environment.size());
      if (environment.compare(start, end - start, entry) == 0) {
        found.push_back(static_cast<pid_t>(std::stol(name)));
        break;
      }
      start = end + 1;
    }
  }
  return found;
}

// Ends the process and waits until it is gone; it need not be a child of this one.
void EndProcess(pid_t pid)
{
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0)
    return;
  kill(pid, SIGTERM);
  pollfd gone{handle, POLLIN, 0};
  if (poll(&gone, 1, 10000) == 0) {
    kill(pid, SIGKILL);
    poll(&gone, 1, 10000);
  }
  close(handle);
}

// A D-Bus session of its own (dbus-run-session) with gnome-keyring's Secret Service in it, its login
// keyring made and unlocked in a scratch home. It lasts while the pipe to its last command is open.
// The daemons it started (the one that made the keyring, and the one the bus started for the first
// call) outlive their bus and leave the session's process tree; they are ended with the session, or one
// would hold the output the test program inherited for as long as it lived.
class SecretServiceSession {
public:
  SecretServiceSession()
  {
    std::filesystem::create_directories(m_home.Path() / "run");
    std::filesystem::permissions(m_home.Path() / "run", std::filesystem::perms::owner_all);
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0)
      return;
    m_pid = fork();
    if (m_pid == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      close(toChild[1]);
      close(fromChild[0]);
      const std::string home = m_home.Path().string();
      setenv("HOME", home.c_str(), 1);
      setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
      setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
      // The daemon reads the new keyring's password from its input, then the address goes out and
      // the session waits for its input to close.
      execlp("dbus-run-session", "dbus-run-session", "--", "sh", "-c",
             "printf %s keyring-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 && "
             "printf '%s\\n' \"$DBUS_SESSION_BUS_ADDRESS\" && exec cat >/dev/null",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    m_keepAlive = toChild[1];
    FILE* out = fdopen(fromChild[0], "r");
    char line[512] = {};
    if (out != nullptr && fgets(line, sizeof line, out) != nullptr) {
      m_address = line;
      if (!m_address.empty() && m_address.back() == '\n')
        m_address.pop_back();
    }
    if (out != nullptr)
      fclose(out);
  }
  ~SecretServiceSession()
  {
    if (m_keepAlive >= 0)
      close(m_keepAlive);
    if (m_pid > 0)
      waitpid(m_pid, nullptr, 0);
    for (const pid_t pid : Processes())
      EndProcess(pid);
  }
  SecretServiceSession(const SecretServiceSession&) = delete;
  SecretServiceSession& operator=(const SecretServiceSession&) = delete;

  const std::string& Address() const { return m_address; }
  std::string Home() const { return m_home.Path().string(); }
  // The processes of the session still running.
  std::vector<pid_t> Processes() const { return ProcessesWithEnvironment("HOME=" + Home()); }

private:
  TempFolder m_home;
  pid_t m_pid = -1;
  int m_keepAlive = -1;
  std::string m_address;
};

class SecretStoreTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    s_session = std::make_unique<SecretServiceSession>();
    s_address = std::make_unique<ScopedEnv>("DBUS_SESSION_BUS_ADDRESS", s_session->Address());
    // The process's shared bus connection ends the process when its bus goes; this one goes first.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
      g_dbus_connection_set_exit_on_close(bus, FALSE);
      g_object_unref(bus);
    }
  }
  static void TearDownTestSuite()
  {
    secret_service_disconnect();
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
      g_dbus_connection_close_sync(bus, nullptr, nullptr);
      g_object_unref(bus);
    }
    s_address.reset();
    const std::string home = "HOME=" + s_session->Home();
    s_session.reset();
    EXPECT_EQ(ProcessesWithEnvironment(home), std::vector<pid_t>{}) << "the session's daemons are gone";
  }
  void SetUp() override { ASSERT_FALSE(s_session->Address().empty()) << "no Secret Service session started"; }

  static std::unique_ptr<SecretServiceSession> s_session;
  static std::unique_ptr<ScopedEnv> s_address;
  DesktopSecretStore m_store;
};

std::unique_ptr<SecretServiceSession> SecretStoreTest::s_session;
std::unique_ptr<ScopedEnv> SecretStoreTest::s_address;

TEST_F(SecretStoreTest, AStoredSecretIsFoundByServiceAndAccountOnly)
{
  ASSERT_TRUE(m_store.Store("ProxyServer", "proxy.example", "Proxy Server proxy.example", "pa$$ wörd"));
  EXPECT_EQ(m_store.Lookup("ProxyServer", "proxy.example"), "pa$$ wörd");
  EXPECT_EQ(m_store.Lookup("ProxyServer", "other.example"), std::nullopt);
  EXPECT_EQ(m_store.Lookup("Mail", "proxy.example"), std::nullopt);

  // Stored again, the new secret replaces the old one.
  ASSERT_TRUE(m_store.Store("ProxyServer", "proxy.example", "Proxy Server proxy.example", "second"));
  EXPECT_EQ(m_store.Lookup("ProxyServer", "proxy.example"), "second");

  EXPECT_TRUE(m_store.Remove("ProxyServer", "proxy.example"));
  EXPECT_EQ(m_store.Lookup("ProxyServer", "proxy.example"), std::nullopt);
  // Nothing stored is nothing to remove.
  EXPECT_TRUE(m_store.Remove("ProxyServer", "proxy.example"));
}

TEST_F(SecretStoreTest, TextsThatAreNotUtf8AreRefused)
{
  const std::string broken = "proxy\xff\xfe";
  EXPECT_FALSE(m_store.Store("ProxyServer", broken, "label", "secret"));
  EXPECT_FALSE(m_store.Store("ProxyServer", "proxy", "label", broken));
  EXPECT_FALSE(m_store.Store("ProxyServer", "proxy", "label", std::string("se\0cret", 7)));
  EXPECT_EQ(m_store.Lookup("ProxyServer", broken), std::nullopt);
  EXPECT_FALSE(m_store.Remove("ProxyServer", broken));
  EXPECT_EQ(m_store.Lookup("ProxyServer", "proxy"), std::nullopt);
}

// Run in a process of its own, whose session bus is not yet connected: no bus, no store.
TEST(SecretStoreWithoutService, NothingIsStoredWhereNoStoreAnswers)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TempFolder nowhere;
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (nowhere.Path() / "no-bus").string()).c_str(), 1);
        DesktopSecretStore store;
        const bool stored = store.Store("ProxyServer", "proxy", "label", "secret");
        const bool found = store.Lookup("ProxyServer", "proxy").has_value();
        std::exit(!stored && !found ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
