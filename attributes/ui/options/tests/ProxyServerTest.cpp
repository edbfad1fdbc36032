// The proxy server page, which the sheet builds but never shows, alone in a test dialog, and the
// proxy server dialog: [ProxyServer] of app.ini without its password, which only the secret store
// keeps.

#include "attributes/ui/optionpages/CDlgProxyServer.h"
#include "attributes/ui/optionpages/CProxyServerPage.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/NeverAddedPageHarness.h"
#include "core/seams/desktop/Secrets.h"
#include "core/testing/FakeSecretStore.h"
#include "profile/ProfileFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/choice.h>
#include <wx/valtext.h>

namespace {

// Hosts the page or dialog with a fake secret store in place of the real one, so a test can see
// which secrets are kept and under which names. The destructor puts the previous store back, so
// that later tests do not meet this fake.
class ProxyServerTest : public NeverAddedPagesTest {
protected:
  ProxyServerTest() : m_previousStore(InstallSecretStore(m_secrets)) {}
  ~ProxyServerTest() override { InstallSecretStore(m_previousStore); }

  // A complete set of settings that differs from the defaults in version and port. Tests call it
  // before they create the page or dialog, which read the values at that point.
  void WriteSettings()
  {
    const auto& file = profile::ApplicationProfile();
    profile::WriteString(file, "ProxyServer", "HttpVersion", "1.1");
    profile::WriteString(file, "ProxyServer", "ServerName", "proxy.example");
    profile::WriteString(file, "ProxyServer", "ServerPort", "3128");
    profile::WriteString(file, "ProxyServer", "UserId", "ann");
    // The password is filed under the section and the server name, not under the user, so a
    // changed server name means a different entry.
    m_secrets->secrets[{"ProxyServer", "proxy.example"}] = "old secret";
  }
  // The version list among the window's controls (the dialog itself has its number).
  wxChoice* Versions(wxWindow& window)
  {
    // Only direct children are searched, and the cast passes over any that is not a choice.
    for (wxWindow* child : window.GetChildren())
      if (auto* list = dynamic_cast<wxChoice*>(child); list != nullptr && list->GetId() == 10020)
        return list;
    return nullptr;
  }
  // The controls' texts: version, server, port, user id, password.
  std::vector<std::string> Shown(wxWindow& window)
  {
    std::vector<std::string> texts;
    wxChoice* versions = Versions(window);
    // A missing control gives a marker text instead of a crash, so a failed comparison shows which
    // one was absent.
    texts.push_back(versions != nullptr ? versions->GetStringSelection().utf8_string() : "<no list>");
    for (int control = 10021; control <= 10024; ++control) {
      auto* field = dynamic_cast<wxTextCtrl*>(window.FindWindow(control));
      texts.push_back(field != nullptr ? field->GetValue().utf8_string() : "<no field>");
    }
    return texts;
  }
  // Replaces the whole content of the field, and an empty text just clears it. The text goes in
  // one char at a time, so it has to be plain ASCII. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  void TypeInto(wxWindow& window, int control, const std::string& text)
  {
    auto* field = dynamic_cast<wxTextCtrl*>(window.FindWindow(control));
    ASSERT_NE(field, nullptr) << control;
    field->Clear();
    // Key by key, as the length limit applies to typing.
    for (const char key : text)
      field->WriteText(wxString(key));
  }
  // The whole file as text, so that a password is noticed anywhere in it and not only under an
  // expected key. A file that cannot be opened reads as empty.
  std::string AppIni()
  {
    std::ostringstream text;
    text << std::ifstream(profile::ApplicationProfile()).rdbuf();
    return text.str();
  }

  // Has to stay declared before m_previousStore: members are built in this order, and the
  // initializer of m_previousStore already passes this store on.
  std::shared_ptr<FakeSecretStore> m_secrets = std::make_shared<FakeSecretStore>();
  std::shared_ptr<ISecretStore> m_previousStore;
};

TEST_F(ProxyServerTest, ThePageShowsTheSheetsValuesAndThePasswordFromTheStore)
{
  WriteSettings();
  auto& page = Host<CProxyServerPage>(kProxyServerPageId);
  wxWindow& window = *page.GetWindow();
  EXPECT_EQ(Shown(window), (std::vector<std::string>{"1.1", "proxy.example", "3128", "ann", "old secret"}));
  wxChoice* versions = Versions(window);
  ASSERT_NE(versions, nullptr);
  EXPECT_EQ(versions->GetCount(), 2u);
  EXPECT_EQ(versions->GetString(0), "1.0");
  EXPECT_TRUE(window.FindWindow(10024)->HasFlag(wxTE_PASSWORD));
  const auto* digits = dynamic_cast<wxTextValidator*>(window.FindWindow(10022)->GetValidator());
  ASSERT_NE(digits, nullptr);
  EXPECT_TRUE(digits->HasFlag(wxFILTER_DIGITS));
  // Seventy characters are typed and 64 have to remain in each of the four fields. Digits are used
  // so that the text also suits the port, whose validator filters digits.
  for (int control = 10021; control <= 10024; ++control) {
    TypeInto(window, control, std::string(70, '7'));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(window.FindWindow(control))->GetValue().length(), 64u) << control;
  }
}

// With nothing stored, the version is 1.0 and the port 8080. The other fields, the password among
// them, are empty.
TEST_F(ProxyServerTest, WithoutSettingsThePageShowsTheDefaults)
{
  auto& page = Host<CProxyServerPage>(kProxyServerPageId);
  EXPECT_EQ(Shown(*page.GetWindow()), (std::vector<std::string>{"1.0", "", "8080", "", ""}));
}

TEST_F(ProxyServerTest, OkKeepsThePasswordInTheStoreAndTheRestInAppIni)
{
  WriteSettings();
  auto& page = Host<CProxyServerPage>(kProxyServerPageId);
  wxWindow& window = *page.GetWindow();
  // The first entry is 1.0, so the stored 1.1 has to change.
  Versions(window)->SetSelection(0);
  TypeInto(window, 10021, "gate.example");
  TypeInto(window, 10022, "80x");
  TypeInto(window, 10023, "bob");
  TypeInto(window, 10024, "typed secret");
  // The ordinary settings are checked right after this call; the password is looked up only after
  // the dialog's OK further down.
  m_owner->SaveOptions();
  EXPECT_EQ(Stored("ProxyServer", "HttpVersion"), "1.0");
  EXPECT_EQ(Stored("ProxyServer", "ServerName"), "gate.example");
  // Not a number: the port stays.
  EXPECT_EQ(Stored("ProxyServer", "ServerPort"), "3128");
  EXPECT_EQ(Stored("ProxyServer", "UserId"), "bob");
  m_dialog->PressOk();
  // The password is filed under the newly typed server name, and its label carries that name as
  // well.
  EXPECT_EQ(m_secrets->Lookup("ProxyServer", "gate.example"), "typed secret");
  EXPECT_EQ(m_secrets->labels[std::make_pair(std::string("ProxyServer"), std::string("gate.example"))],
            "Proxy Server gate.example");
  // Checked in two ways: no password key was ever written through the options store, and the text
  // appears nowhere in the file on disk.
  EXPECT_FALSE(m_store.Wrote("ProxyServer/UserPassword"));
  EXPECT_EQ(AppIni().find("typed secret"), std::string::npos);
}

// Replaces the owner with one whose proxy page has no window. A value set directly in the fields
// has to be saved as it is, with no page writing over it, and the port keeps its loaded 3128.
TEST_F(ProxyServerTest, WithoutItsWindowThePageLeavesTheSheetsValues)
{
  WriteSettings();
  m_owner =
      std::make_unique<CKVProperty>("", nullptr, nullptr, nullptr, 0, FakeOptionsEnvironment(m_effects), &m_store);
  m_owner->Fields().proxyServer.userId = "carol";
  m_owner->SaveOptions();
  EXPECT_EQ(Stored("ProxyServer", "UserId"), "carol");
  EXPECT_EQ(Stored("ProxyServer", "ServerPort"), "3128");
  // The stored password is still there: a page without controls must not count as one whose
  // password was emptied.
  EXPECT_EQ(m_secrets->secrets.size(), 1u);
}

TEST_F(ProxyServerTest, TheDialogReadsTheSettingsOnOpeningAndWritesThemOnOk)
{
  WriteSettings();
  const MessageBoxRecorder boxes;
  CDlgProxyServer* dialog = new CDlgProxyServer(&m_store);
  ASSERT_TRUE(dialog->Create(nullptr));
  EXPECT_EQ(dialog->GetTitle(), "Proxy Server");
  EXPECT_EQ(Shown(*dialog), (std::vector<std::string>{"1.1", "proxy.example", "3128", "ann", "old secret"}));
  TypeInto(*dialog, 10022, "8081");
  TypeInto(*dialog, 10024, "new secret");
  // Drops earlier writes, so that the comparison below sees just what Accept writes. As the whole
  // list is compared, an additional write, such as the password, would fail the test.
  m_store.writes.clear();
  dialog->Accept();
  EXPECT_EQ(m_store.writes,
            (std::vector<std::string>{"ProxyServer/HttpVersion=1.1", "ProxyServer/ServerName=proxy.example",
                                      "ProxyServer/ServerPort=8081", "ProxyServer/UserId=ann"}));
  EXPECT_EQ(m_secrets->Lookup("ProxyServer", "proxy.example"), "new secret");
  EXPECT_EQ(AppIni().find("new secret"), std::string::npos);

  // An emptied password is forgotten.
  TypeInto(*dialog, 10024, "");
  dialog->Accept();
  EXPECT_TRUE(m_secrets->secrets.empty());
  EXPECT_TRUE(boxes.shown.empty()) << "a kept or forgotten password says nothing";
  dialog->Destroy();
  // Destroy on a top-level window only schedules its deletion, so pending events are dispatched
  // before the test ends.
  DispatchPendingEvents();
}

TEST_F(ProxyServerTest, WithoutASecretStoreThePasswordIsKeptNowhereAndTheUserIsTold)
{
  // Takes the fake out again, leaving no store at all. The returned store can be ignored, because
  // the fixture still holds the original one for its destructor.
  InstallSecretStore(nullptr);
  const LogCapture log;
  const MessageBoxRecorder boxes;
  CDlgProxyServer* dialog = new CDlgProxyServer(&m_store);
  ASSERT_TRUE(dialog->Create(nullptr));
  TypeInto(*dialog, 10021, "proxy.example");
  TypeInto(*dialog, 10024, "lost secret");
  dialog->Accept();
  // Failing to keep the password does not stop the other settings from being saved.
  EXPECT_EQ(Stored("ProxyServer", "ServerName"), "proxy.example");
  EXPECT_FALSE(m_store.Wrote("ProxyServer/UserPassword"));
  EXPECT_EQ(AppIni().find("lost secret"), std::string::npos);
  // The fixture still owns the fake after it was taken out, so it can show that nothing reached
  // it. WriteSettings is not called here, so it started empty.
  EXPECT_TRUE(m_secrets->secrets.empty());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].first.find("password of the proxy server could not be saved"), std::string::npos)
      << boxes.shown[0].first;
  // The log may name the entry by its label but must not contain the password, which the next
  // check makes sure of.
  EXPECT_NE(log.Text().find("\"Proxy Server proxy.example\" was not kept"), std::string::npos) << log.Text();
  EXPECT_EQ(log.Text().find("lost secret"), std::string::npos);
  dialog->Destroy();
  DispatchPendingEvents();
}

}  // namespace
