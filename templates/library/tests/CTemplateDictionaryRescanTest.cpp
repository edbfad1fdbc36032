// The background rescan on a temporary cache and template folder: the stamp that keeps two rescans
// apart, the rows of vanished files, the icons, stopping, the thread and its failures.

#include "core/app/LoaderThread.h"
#include "core/base/Log.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateCacheFixture.h"
#include "templates/records/CTemplateInfo.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Whole seconds since the Unix epoch, the unit in which these tests write and compare the updating
// column of Settings.
std::int64_t Now()
{
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Tests on this fixture call the rescan on their own thread unless they install a thread starter,
// so they can check the result as soon as the call returns. The member context, dictionary and
// database folder come from TemplateCacheFixture and are new for each test.
class TemplateRescan : public TemplateCacheFixture, public ::testing::Test {
protected:
  // Two templates catalogued from the folder, the icon maker in place, no rescan thread.
  void LoadTwo(std::function<void(const std::string&)> during = {})
  {
    // The files must exist before Initialize, which catalogues what lies in the folder. It writes
    // no Template rows: those appear only once a rescan has saved a template.
    WriteTemplate("Alpha.pwdt", "Alpha");
    WriteTemplate("Beta.pwdt", "Beta");
    // As the manager starts the library: the cache (and its tables) first.
    m_context->SetState(1);
    // The callback runs inside the icon maker, so a test can act in the middle of the walk, at the
    // moment an icon is being made.
    ASSERT_EQ(m_dictionary.Initialize(m_context, m_data.string(), 0, RecordingIconMaker(std::move(during))), 0);
    // At least two, not exactly two, because some tests write further templates before they call
    // this.
    ASSERT_GE(m_dictionary.GetCount(), 2u);
  }

  // The stamp as text: the start time in seconds while a rescan runs, "0" once it has ended and
  // cleared it.
  std::string Stamp() { return Value("select updating as v from Settings where id = 1;"); }
};

// The two ages lie on either side of the limit at which a stamp stops counting. At 400 s the
// rescan must return without scanning a folder, making an icon or touching the stamp; at 600 s it
// must take the stamp over and do the whole work.
TEST_F(TemplateRescan, AFreshStampHoldsTheRescanBackAndAnOldOneIsOverwritten)
{
  struct Case {
    const char* name;
    std::int64_t age;
    bool runs;
  };
  const Case cases[] = {
      {"a stamp 400 s old: another rescan runs", 400, false},
      {"a stamp 600 s old no longer counts", 600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own cache, folder and icon list, since the rescan of one case would
    // leave rows, icons and a cleared stamp behind for the next.
    TemplateCacheFixture f;
    f.WriteTemplate("Alpha.pwdt", "Alpha");
    std::string stampDuringWalk;
    f.Context()->SetState(1);
    // The stamp is read from inside the icon maker because the rescan sets it back to 0 before it
    // returns, so its running value can be seen only during the walk.
    ASSERT_EQ(f.Dictionary().Initialize(f.Context(), "", 0, f.RecordingIconMaker([&](const std::string&) {
      stampDuringWalk = f.Value("select updating as v from Settings;");
    })),
              0);
    const std::int64_t stamp = Now() - c.age;
    // Any row already there is removed first, so that the insert with id 1 cannot collide with it.
    f.Db().ExecDml("DELETE FROM Settings;");
    SqliteStatement insert = f.Db().CompileStatement("INSERT INTO Settings (id, updating) VALUES (1, ?1);");
    // Bound as a double, which holds present epoch seconds exactly. The check in the held-back
    // case expects the value to read back as the same whole number.
    insert.BindDouble(1, static_cast<double>(stamp));
    insert.ExecDml();
    insert.Finalize();
    // Written after Initialize, so the catalogue can learn of it only through a new folder scan.
    // That makes its presence the sign that the rescan ran.
    const std::string late = f.WriteTemplate("Late.pwdt", "Late");

    f.Dictionary().UpdateFromFileSystem();
    EXPECT_FALSE(f.Dictionary().IsUpdateRunning());
    EXPECT_EQ(f.Dictionary().GetTemplate(late) != nullptr, c.runs) << "the folders are scanned only by a rescan";
    // A rescan that runs makes two icons, for Alpha and for Late; one held back makes none.
    EXPECT_EQ(f.IconFiles().size(), c.runs ? 2u : 0u);
    if (c.runs) {
      // The planted stamp is 600 s old, so a value from the last 60 s can only have been written
      // by this rescan. The conversion stays in this branch because without a walk the string is
      // empty and std::stoll would throw.
      EXPECT_GE(std::stoll(stampDuringWalk), Now() - 60) << "the start of this rescan";
      EXPECT_EQ(f.Value("select updating as v from Settings where id = 1;"), "0");
    } else {
      // The stamp belongs to the other rescan and must stay as it was. Clearing it here would let
      // a third one start beside the first.
      EXPECT_EQ(f.Value("select updating as v from Settings where id = 1;"), std::to_string(stamp));
    }
  }
}

TEST_F(TemplateRescan, TheFirstRescanInsertsTheSettingsRowAndEndsWithTheStampCleared)
{
  LoadTwo();
  // Loading leaves Settings empty, so the rescan cannot rely on an update of row 1: an update
  // alone would match no row and store no stamp.
  ASSERT_EQ(Count("Settings"), 0);
  m_dictionary.UpdateFromFileSystem();
  EXPECT_EQ(Count("Settings"), 1);
  EXPECT_EQ(Stamp(), "0");
  EXPECT_FALSE(m_dictionary.IsUpdateRunning());
}

TEST_F(TemplateRescan, IconsAreMadeOnlyForTemplatesWithoutOneAndSaved)
{
  LoadTwo();
  const auto alpha = m_dictionary.GetTemplate(PathOf("Alpha.pwdt"));
  // The image is set only on the record in memory. No row is written for it, which is why the
  // count at the end tells whether the rescan saved Alpha.
  alpha->SetImage("drawn before");
  m_dictionary.UpdateFromFileSystem();

  EXPECT_EQ(IconFiles(), std::vector<std::string>{"Beta.pwdt"});
  const auto beta = m_dictionary.GetTemplate(PathOf("Beta.pwdt"));
  EXPECT_EQ(beta->GetImage(), "icon of Beta.pwdt");
  EXPECT_EQ(alpha->GetImage(), "drawn before");
  // The join shows that the image row carries the id of Beta's own Template row, not merely that
  // some image was stored.
  EXPECT_EQ(Value("select image as v from TemplateImage join Template on Template.id = TemplateImage.templateId "
                  "where filepath = '" +
                  PathOf("Beta.pwdt") + "';"),
            "icon of Beta.pwdt");
  EXPECT_EQ(Value("select count(*) as v from Template where filepath = '" + PathOf("Alpha.pwdt") + "';"), "0")
      << "a template with an icon is not saved by the rescan";
}

TEST_F(TemplateRescan, AVanishedFileLosesItsRowButKeepsItsEntry)
{
  LoadTwo();
  // This first rescan gives both templates a row and an icon. The second then has only the
  // vanished file to deal with.
  m_dictionary.UpdateFromFileSystem();
  ASSERT_EQ(Count("Template"), 2);
  fs::remove(PathOf("Beta.pwdt"));

  m_dictionary.UpdateFromFileSystem();
  EXPECT_EQ(Count("Template"), 1);
  EXPECT_EQ(Value("select filepath as v from Template;"), PathOf("Alpha.pwdt"));
  const auto beta = m_dictionary.GetTemplate(PathOf("Beta.pwdt"));
  ASSERT_TRUE(beta) << "listed until the catalogue is reloaded";
  EXPECT_TRUE(beta->IsMissing());
  // The icon list runs on over both rescans: Alpha and Beta from the first, nothing from the
  // second.
  EXPECT_EQ(IconFiles().size(), 2u) << "no icon is made twice";
}

TEST_F(TemplateRescan, ClearingTheFlagDuringTheWalkEndsItAtTheNextTemplateAndStillClearsTheStamp)
{
  WriteTemplate("Gamma.pwdt", "Gamma");
  // The callback clears the running flag while the first icon is being made. That icon is still
  // finished, but Beta and Gamma get none, because the walk looks at the flag before it goes on to
  // the next template.
  LoadTwo([this](const std::string&) { m_dictionary.ResetStopFlag(); });
  m_dictionary.UpdateFromFileSystem();
  EXPECT_EQ(IconFiles(), std::vector<std::string>{"Alpha.pwdt"});
  EXPECT_EQ(Stamp(), "0");
  EXPECT_FALSE(m_dictionary.IsUpdateRunning());
}

// Fault mended: a database failure used to leave the flag set, so that every later reload refused.
TEST_F(TemplateRescan, ADatabaseFailureDuringTheWalkIsLoggedAndLetsTheNextReloadRun)
{
  WriteTemplate("Gamma.pwdt", "Gamma");
  LoadTwo([this](const std::string&) {
    // Another connection takes the table away under the walk.
    SqliteDatabase other;
    // Settings is left in place, so the stamp can still be read after the failure. Template goes
    // last, after the two tables that belong to it.
    other.Open(m_dictionary.GetDatabasePath());
    other.ExecDml("DROP TABLE TemplateImage; DROP TABLE TemplateKeyword; DROP TABLE Template;");
    other.Close();
  });
  // Beta is still catalogued in memory although its file is gone. Only a reload that really reads
  // the folder again can drop it, leaving Alpha and Gamma.
  fs::remove(PathOf("Beta.pwdt"));

  m_dictionary.UpdateFromFileSystem();
  EXPECT_FALSE(m_dictionary.IsUpdateRunning());
  const std::vector<std::string> errors = Records(kLogError);
  ASSERT_FALSE(errors.empty());
  // Exactly one record is expected: the first failure ends the walk and is not repeated for each
  // remaining template.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& line) {
                            return line.starts_with("UpdateFromFileSystem failed: ") &&
                                   line.find("no such table: Template") != std::string::npos;
                          }),
            1);
  EXPECT_NE(Stamp(), "0") << "the stamp keeps the start of the failed rescan";
  EXPECT_TRUE(m_dictionary.GetTemplate(PathOf("Beta.pwdt")));

  EXPECT_EQ(m_dictionary.Reload(nullptr), 0);
  EXPECT_FALSE(m_dictionary.GetTemplate(PathOf("Beta.pwdt"))) << "the reload ran and read the folder again";
  EXPECT_EQ(m_dictionary.GetCount(), 2u);
}

TEST_F(TemplateRescan, TheThreadRunsTheRescanOnceAndIsForgottenWhenStopped)
{
  LoadTwo();
  int started = 0;
  std::shared_ptr<LoaderThread> thread;
  // The starter keeps its own reference to the thread, so the test can wait for the rescan without
  // going through the dictionary, whose stop would interrupt it.
  m_dictionary.SetThreadStarter([&started, &thread](std::function<void()> body) {
    ++started;
    thread = StartLoaderThread(std::move(body));
    return thread;
  });
  m_dictionary.StopUpdateThread();
  EXPECT_FALSE(m_dictionary.HasUpdateThread()) << "without a record the stop returns at once";

  m_dictionary.UpdateFromFileSystemThreadInit();
  m_dictionary.UpdateFromFileSystemThreadInit();
  EXPECT_EQ(started, 1) << "a kept record starts nothing";
  EXPECT_TRUE(m_dictionary.HasUpdateThread());
  // The rescan is let finish: stopping the thread would cut it short.
  ASSERT_TRUE(thread);
  thread->Wait();
  // The record is dropped by the stop, also for a thread that has already finished. Until then a
  // further init would start nothing.
  m_dictionary.StopUpdateThread();
  EXPECT_FALSE(m_dictionary.HasUpdateThread());
  EXPECT_EQ(IconFiles().size(), 2u) << "the thread ran the whole rescan";
  EXPECT_EQ(Stamp(), "0");
  const std::vector<std::string> infos = Records(kLogInfo);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Creating thread"), 1);
}

// Fault mended: release and exit waited for the whole walk, which took up to a minute when a folder of
// thousands of templates had gone.
TEST_F(TemplateRescan, StoppingTheThreadAsksTheRescanToStopBeforeWaitingForIt)
{
  WriteTemplate("Gamma.pwdt", "Gamma");
  std::mutex mutex;
  std::condition_variable changed;
  bool inWalk = false;
  bool asked = false;
  LoadTwo([&](const std::string&) {
    {
      const std::lock_guard lock(mutex);
      // Only the first icon holds the walk. Later ones return at once, so a walk that fails to
      // stop shows up as extra icon files and does not wait again.
      if (inWalk)
        return;
      inWalk = true;
    }
    changed.notify_all();
    // The first icon holds the walk until the stop is asked (the flag cleared), or for long enough
    // to tell that it never is.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The stop clears the running flag, which ends this loop early and sets asked to true. If the
    // stop waited for the thread first, the loop would run out after 20 s with the flag still set,
    // and the test would fail instead of hanging.
    while (m_dictionary.IsUpdateRunning() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    const std::lock_guard lock(mutex);
    asked = !m_dictionary.IsUpdateRunning();
  });
  m_dictionary.SetThreadStarter(StartLoaderThread);
  m_dictionary.UpdateFromFileSystemThreadInit();
  {
    std::unique_lock lock(mutex);
    // The stop must come while the walk is inside the first icon. The predicate also covers a
    // notification sent before this wait began.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return inWalk; }));
  }
  m_dictionary.StopUpdateThread();
  // Read without the mutex: the stop has waited for the thread, so nothing writes asked any more.
  EXPECT_TRUE(asked);
  EXPECT_FALSE(m_dictionary.HasUpdateThread());
  EXPECT_EQ(IconFiles(), std::vector<std::string>{"Alpha.pwdt"}) << "the walk ended at the next template";
  EXPECT_EQ(Stamp(), "0");
}

// Fault mended: a cache another process held locked kept the rescan, and with it release, waiting a
// minute per statement.
TEST_F(TemplateRescan, ACacheLockedByAnotherConnectionEndsTheRescanSoon)
{
  LoadTwo();
  SqliteDatabase other;
  other.Open(m_dictionary.GetDatabasePath());
  // An exclusive transaction keeps other connections from reading as well as writing, so the
  // rescan's statements meet the lock.
  other.ExecDml("begin exclusive transaction;");
  const auto begin = std::chrono::steady_clock::now();
  m_dictionary.UpdateFromFileSystem();
  // The bound is for the whole rescan, not for one statement, so waits that add up over several
  // statements would fail it too.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20));
  other.ExecDml("rollback transaction;");
  other.Close();
  EXPECT_FALSE(m_dictionary.IsUpdateRunning());
  const std::vector<std::string> errors = Records(kLogError);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.starts_with("UpdateFromFileSystem failed: "); }));
}

// The rows of thousands of vanished templates go in one transaction: SQLite makes its journal once
// for each write transaction, so the journal's creations count them.
TEST_F(TemplateRescan, TheRowsOfVanishedFilesGoInOneTransaction)
{
  constexpr int kVanished = 300;
  for (int i = 0; i < kVanished; ++i)
    WriteTemplate("Gone" + std::to_string(i) + ".pwdt", "Gone " + std::to_string(i));
  // Loaded after the extra files are written, so all 302 templates are catalogued, and the rescan
  // that follows gives each a row.
  LoadTwo();
  m_dictionary.UpdateFromFileSystem();
  ASSERT_EQ(Count("Template"), kVanished + 2);
  for (int i = 0; i < kVanished; ++i)
    fs::remove(PathOf("Gone" + std::to_string(i) + ".pwdt"));

  const fs::path database = m_dictionary.GetDatabasePath();
  // Non-blocking, so that the read loop ends with an error result once the queue is empty instead
  // of waiting for another event.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch is on the folder because the journal does not exist until a transaction creates it.
  // It is set after the first rescan, so only the journals of the second are counted.
  ASSERT_GE(inotify_add_watch(watch, database.parent_path().c_str(), IN_CREATE), 0);
  m_dictionary.UpdateFromFileSystem();
  int journals = 0;
  // The bytes are read as inotify_event structures, so the buffer must have their alignment.
  alignas(inotify_event) char events[64 * 1024];
  for (ssize_t length; (length = read(watch, events, sizeof events)) > 0;)
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      // The name field is padded with zeros up to len, so it is compared as a zero-ended string.
      // With len 0 there is no name to read.
      if (event->len > 0 && std::string(event->name) == database.filename().string() + "-journal")
        ++journals;
      // Events vary in size: the fixed part plus the padded name of len bytes leads to the next
      // one.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  close(watch);
  EXPECT_EQ(Count("Template"), 2);
  // The stamp set and cleared, and the deletions.
  EXPECT_LE(journals, 3);
}

TEST_F(TemplateRescan, AThreadThatCannotStartLeavesNoRecord)
{
  const std::string failure =
      "Failure initializing thread for template database update - Template icons will not be available";
  // A starter can fail in two ways, by throwing or by returning no thread. Both must end alike,
  // with one logged message and no record, so that a later init may try again.
  const LoaderStarter starters[] = {
      [](std::function<void()>) -> std::shared_ptr<LoaderThread> {
        throw std::system_error(EAGAIN, std::generic_category());
      },
      [](std::function<void()>) { return std::shared_ptr<LoaderThread>(); },
  };
  for (const LoaderStarter& starter : starters) {
    m_dictionary.SetThreadStarter(starter);
    m_dictionary.UpdateFromFileSystemThreadInit();
    EXPECT_FALSE(m_dictionary.HasUpdateThread());
  }
  EXPECT_EQ(Records(kLogException), (std::vector<std::string>{failure, failure}));
}

TEST_F(TemplateRescan, TheThreadBodyWithoutADictionaryAndWithAStrayException)
{
  // The body returns 1 only for the missing dictionary. The stray exception below still ends with
  // 0.
  EXPECT_EQ(CTemplateDictionary::UpdateFromFileSystemThreadProc(nullptr), 1u);
  EXPECT_EQ(Records(kLogException),
            std::vector<std::string>{"pTemplateDictionary is null, thread will not call UpdateFromFileSystem()."});

  // Something that is no standard exception passes the rescan's own handler.
  LoadTwo([](const std::string&) { throw 7; });
  // Cleared so that no error number left by an earlier call is still set when the body logs the
  // exception.
  errno = 0;
  EXPECT_EQ(CTemplateDictionary::UpdateFromFileSystemThreadProc(&m_dictionary), 0u);
  EXPECT_FALSE(m_dictionary.IsUpdateRunning()) << "the flag is cleared on the way out";
  const std::string log = m_log.Text();
  EXPECT_NE(log.find("Exception: Thread create failed: \n"), std::string::npos) << log;
  const std::vector<std::string> infos = Records(kLogInfo);
  // Both direct calls log this line, also the one without a dictionary, so it comes from the
  // thread body and not from the init, which is not called here.
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Creating thread"), 2);
}

}  // namespace
