/*
 * Drives the generator's entry point inside the test process and gathers what it leaves behind. A
 * test first writes templates and a data file, then calls Run, which joins the output, data and
 * template paths with bars and passes them on with the prepared host. After that it compares the
 * calls recorded by the model, the builder, the message boxes and the progress form, and reads the
 * log. A fixed clock makes the log's text the same on each run. Failures to simulate must be set
 * on the model before Run.
 */
#pragma once
// A run of the presentation generator in-process: a data file and a template folder in a temporary
// folder, the recording model and slide builder, recorded message boxes and a progress form that
// records what it shows and never sleeps.

#include "generators/base/ProgressForm.h"
#include "generators/runs/MainModule.h"
#include "tests/support/FakePresentationModel.h"
#include "tests/support/FakeSlideBuilder.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace slatework_test {

// The paragraph sign in UTF-8, two bytes long. The tests join the fields of the expected records
// with it.
inline constexpr char kP[] = "\xC2\xB6";

class RecordingProgressForm : public generators::HeadlessProgressForm {
public:
  RecordingProgressForm(generators::ErrorClass& log, std::vector<std::string>& calls)
      : HeadlessProgressForm(log, "Slatework", [](int) {}), m_calls(calls)
  {}
  void SetCaption(std::string text) override
  {
    // The record has to be made first, since the next line moves the text away.
    m_calls.push_back("Caption " + text);
    HeadlessProgressForm::SetCaption(std::move(text));
  }
  void UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay) override
  {
    // The limits are passed by reference, so they are recorded before the base class gets a chance
    // to change them.
    m_calls.push_back("UpdatePB " + std::to_string(value) + " " + std::to_string(minimum) + " " +
                      std::to_string(maximum) + " " + std::to_string(delay));
    HeadlessProgressForm::UpdatePB(value, minimum, maximum, delay);
  }
  void ClosePB() override
  {
    m_calls.push_back("ClosePB");
    HeadlessProgressForm::ClosePB();
  }

private:
  std::vector<std::string>& m_calls;
};

class SlateworkRunTest : public ::testing::Test {
protected:
  SlateworkRunTest()
  {
    std::filesystem::create_directories(templates);
    host.programFolder = (folder / "program").string();
    host.version = "6.0.0";
    // The year counts from 1900 and the month from 0, so 11 is December and the log shows
    // 12/17/2026 09:05.
    host.clock = [] {
      std::tm time{};
      time.tm_year = 2026 - 1900;
      time.tm_mon = 11;
      time.tm_mday = 17;
      time.tm_hour = 9;
      time.tm_min = 5;
      return time;
    };
    host.makeProgressForm = [this](generators::ErrorClass& log) {
      return std::make_unique<RecordingProgressForm>(log, progress);
    };
  }

  // A template file whose lines are its slides.
  void Template(const std::string& name, const std::string& slides = "") { WriteWholeFile(templates / name, slides); }
  void Data(const std::string& text) { WriteWholeFile(dataFile, text); }
  generators::MainModule::RunExit Run()
  {
    return generators::MainModule::Main(output + "|" + dataFile.string() + "|" + templates.string(), host);
  }
  // The log's name comes from the data file's: case12.ini gives tmp_case12.log in the same folder.
  // Renaming the one means renaming the other.
  std::string Log() const { return ReadWholeFile(folder / "tmp_case12.log"); }
  // The log's records without their time stamps.
  std::vector<std::string> Records() const
  {
    std::vector<std::string> records;
    const std::string log = Log();
    // Takes only lines closed by \r\n; an unfinished last line is dropped.
    for (std::size_t from = 0, end; (end = log.find("\r\n", from)) != std::string::npos; from = end + 2) {
      const std::string line = log.substr(from, end - from);
      // A stamp such as "12/17/2026 09:05" is 16 characters long, so in a record the tab stands at
      // index 16 with a bracket after it. Header lines fail this test and are passed over.
      if (const std::size_t tab = line.find("\t["); tab != std::string::npos && tab == 16)
        records.push_back(line.substr(tab + 1));
    }
    return records;
  }

  // Stays ahead of the paths below, which are built from it in order of declaration.
  TempFolder folder{"quenda-slatework"};
  const std::filesystem::path dataFile = folder / "case12.ini";
  const std::filesystem::path templates = folder / "templates";
  const std::string output = (folder / "out.pptx").string();
  FakePresentationModel model;
  FakeSlideBuilder builder;
  MessageBoxRecorder messages;
  std::vector<std::string> progress;
  generators::MainModule::SlateworkHost host;
};

}  // namespace slatework_test
