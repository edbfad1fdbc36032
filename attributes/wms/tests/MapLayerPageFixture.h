#pragma once
// What the map layer page's tests share: the English strings as built, globals with a data folder of
// their own, an application profile, message boxes recorded with one answer, no proxy, a log, and the
// page's rules over them.

#include "afx/MessageBox.h"
#include "attributes/wms/MapLayerPageModel.h"
#include "attributes/wms/MapPageServices.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/BuiltEnglishStrings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/NoProxyEnvironment.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

class MapLayerPageFixture : public ::testing::Test {
protected:
  explicit MapLayerPageFixture(std::string_view profile = {}) : m_profile(profile) {}

  void SetUp() override
  {
    ASSERT_TRUE(m_strings.Opened());
    m_page = std::make_unique<MapLayerPageModel>(m_globals->GetDataFldr());
  }
  void TearDown() override { m_page.reset(); }

  // The page opened with message boxes answered `answer`.
  void Open(int answer = IDNO)
  {
    m_boxes.emplace(answer);
    m_page->OnInitDialog();
  }
  void Answer(int answer) { m_boxes.emplace(answer); }
  MessageBoxRecorder& Boxes() { return *m_boxes; }
  MapLayerControls& Controls() { return m_page->Controls(); }

  static std::string Contents(const std::filesystem::path& file)
  {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  NoProxyEnvironment m_noProxy;
  TempGlobals m_globals;
  TempProfile m_profile;
  LogCapture m_log;
  BuiltEnglishStrings m_strings;
  std::optional<MessageBoxRecorder> m_boxes;
  std::unique_ptr<MapLayerPageModel> m_page;
};
