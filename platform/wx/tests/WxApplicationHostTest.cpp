// A host that is a wx application itself loads a library holding the window foundation: the library
// uses the host's application object and leaves the toolkit to the host.

#include "wx/tests/ProbeLibrary.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {

TEST(WxApplicationHost, TheModuleUsesTheHostsApplication)
{
  wxApp::SetInstance(new wxApp);
  int argc = 1;
  char program[] = "host";
  char* argv[] = {program, nullptr};
  ASSERT_TRUE(wxEntryStart(argc, argv));
  wxAppConsole* const hostApp = wxTheApp;

  void* library = OpenProbe();
  ASSERT_NE(library, nullptr) << dlerror();
  const auto start = Probe<int (*)()>(library, "QuendaWxProbeStart");
  const auto owns = Probe<int (*)()>(library, "QuendaWxProbeOwnsRuntime");
  const auto app = Probe<void* (*)()>(library, "QuendaWxProbeApp");
  const auto dialog = Probe<int (*)(const char*)>(library, "QuendaWxProbeDialog");
  const auto message = Probe<int (*)()>(library, "QuendaWxProbeMessage");
  ASSERT_TRUE(start && owns && app && dialog && message);

  EXPECT_EQ(start(), 0);
  EXPECT_EQ(owns(), 0);
  EXPECT_EQ(app(), hostApp);
  EXPECT_EQ(dialog(TavlexPath().c_str()), 0);
  EXPECT_EQ(message(), 0);
  EXPECT_EQ(dlclose(library), 0);

  EXPECT_EQ(wxTheApp, hostApp) << "unloading the module leaves the host's toolkit alone";
  wxEntryCleanup();
}

}  // namespace
