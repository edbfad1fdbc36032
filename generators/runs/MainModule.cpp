/*
 * Turns one command-line argument into a saved presentation and an exit code. Main splits the
 * argument and hands it to a run object that lives for a single call; its Run collects the data
 * file's items, has the slides assembled from the selected templates, then finishes, saves and
 * closes the presentation. The order matters: the log and the language file come first because
 * later messages need them, and the progress form must exist before collecting starts. Early ends
 * go through EndWith or FailureExit, apart from a failed application start, which reports by
 * itself.
 */
#include "generators/runs/MainModule.h"

#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/base/PresentationModel.h"
#include "generators/base/SlideBuilder.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/runs/DataFileCollection.h"
#include "generators/runs/PresentationAssembly.h"
#include "generators/runs/PresentationTexts.h"
#include "generators/runs/RunLogSetup.h"
#include "generators/runs/SlateworkCommandLine.h"
#include "shell/OpenWithUserProgram.h"

#include <iostream>

namespace generators::MainModule {
namespace {

// The steps of the run, as its failure records name them.
enum RunStep : int { kStepStart = 7, kStepSlides = 18, kStepSave = 21 };

// The item delimiter, character 182 of the ANSI code page, in UTF-8.
constexpr char kDelimiter[] = "\xC2\xB6";
constexpr int kDefaultFileFormat = 11;
constexpr int kMixedFontEmbedding = -2;
constexpr char kCloseFailure[] = "Error occurr when attempting to close presentation.";

}  // namespace

std::unique_ptr<ProgressForm> MakeProgressForm(const SlateworkHost& host, ErrorClass& log)
{
  if (host.makeProgressForm)
    return host.makeProgressForm(log);
  // Without a window nobody watches the bar, so its pauses to be seen are skipped.
  return std::make_unique<HeadlessProgressForm>(log, host.programName, [](int) {});
}

namespace {

// One run: what every step needs.
class SlateworkRun {
public:
  // Host and command line are kept as references and must outlive the run; Main holds both until
  // Run returns.
  SlateworkRun(const SlateworkHost& host, const SlateworkCommandLine& line)
      : m_host(host), m_line(line), m_log(host.clock), m_messages(m_log, host.messages)
  {}

  RunExit Run();

private:
  // The failure message, with the failure's record when no text was set; ends the run.
  RunExit FailureExit(std::string text, const std::optional<GeneratorError>& error, int step);
  // Depends on m_languageFile, which Run fills before the first text is looked up.
  std::string Text(PresentationText key) const { return LoadPresentationText(key, m_languageFile); }
  // Closes the progress form and shows a message with an empty title: the run saves nothing.
  RunExit EndWith(PresentationText key, UINT icon);
  void OfferResult();

  const SlateworkHost& m_host;
  const SlateworkCommandLine& m_line;
  // Must stay declared ahead of m_messages and m_progress: the messages are constructed with the
  // log, and the form built over it is destroyed first because members go in reverse order.
  ErrorClass m_log;
  RunMessages m_messages;
  FormItemInfoCls m_collector;
  std::string m_languageFile;
  std::unique_ptr<Application> m_application;
  std::unique_ptr<ProgressForm> m_progress;
};

// A given text is shown as it is and not logged here. With an empty text the record is built from
// the error and the step, or from error number 0 when there is none, and is both logged and shown.
// The step therefore matters only when the text is empty.
RunExit SlateworkRun::FailureExit(std::string text, const std::optional<GeneratorError>& error, int step)
{
  if (m_progress)
    m_progress->ClosePB();
  if (text.empty()) {
    text = FailureExitRecord(error ? WithSource(*error, m_host.programName) : GeneratorError(0, {}, m_host.programName),
                             step);
    m_log.LogProcessError(text);
  }
  m_messages.Show(Text(kTextErrorHeading) + "\r\n" + text, MB_OK, m_host.programName);
  return kRunFailed;
}

RunExit SlateworkRun::EndWith(PresentationText key, UINT icon)
{
  // The form does not exist yet when the run ends because the data file lists nothing to show.
  if (m_progress)
    m_progress->ClosePB();
  m_messages.Show(Text(key), icon, {});
  return kRunFailed;
}

// A viewer that does not start is just logged; the presentation is saved by then, so the run still
// counts as successful.
void SlateworkRun::OfferResult()
{
  if (!m_host.openResult)
    return;
  if (!OpenWithUserProgram(m_line.output))
    m_log.LogProcessError("Could not open " + m_line.output + " with the desktop's viewer.");
}

RunExit SlateworkRun::Run()
{
  m_collector.SetTemplatePath(m_line.templateFolder);
  m_collector.SetProgramName(m_host.programName);
  SetUpRunLog(m_log, m_line.dataFile, m_host.version);

  // Read with the default failure mode, so a malformed count is taken as 0 and can lead to the
  // early end below.
  const DataFileCounts counts = ReadDataFileCounts(m_line.dataFile);
  m_languageFile = ReadIniValue("HostApp", "StringFile", "", m_line.dataFile);
  m_collector.SetLangIni(m_languageFile);
  if (m_languageFile.empty())
    m_log.LogProcessError("No language control file found. ");

  // Custom images alone give no slide.
  if (counts.formItems == 0 && counts.photos == 0 && counts.diagrams == 0)
    return EndWith(kTextNothingAvailable, MB_ICONINFORMATION);

  try {
    m_application = CreatePresentationApp();
    m_collector.SetVersion(m_application->Version());
  } catch (const GeneratorError& error) {
    // The progress form is not made yet, so there is nothing to close; the message is shown and
    // the record is written to the log separately.
    m_messages.Show(Text(kTextWriterNotStarted), MB_ICONERROR, {});
    m_log.LogProcessError(ErrorRecord(WithSource(error, m_host.programName), kStepStart));
    return kRunFailed;
  }
  m_collector.SetDelimiter(kDelimiter);

  m_progress = MakeProgressForm(m_host, m_log);
  m_progress->SetAutomationCaption(Text(kTextCreating));
  m_progress->SetCaption(Text(kTextStarting));
  m_progress->SetRTLLayout(ReadIniValue("Language", "LayoutRTL", "0", m_languageFile));
  m_progress->Show();
  m_collector.InitializeContainers();

  // Holds references to the members, including the form created above, and leaves the failure mode
  // at its default, so items that cannot be collected are logged and skipped.
  const DataFileReading reading{m_line.dataFile, m_languageFile, m_collector, m_log, *m_progress};
  const SlideSelectors selectors = CollectFormItems(reading, counts.formItems);
  // A size of 1 means that only the unused position 0 is there, so no selector was found. A file
  // with two diagrams and no form items or photos passes the check above but ends here, since
  // diagrams alone choose no template.
  if (selectors.templates.size() == 1 && counts.photos == 0) {
    m_application->Quit();
    return selectors.tableHeaderEmitted ? EndWith(kTextFormNotSupported, MB_ICONERROR)
                                        : EndWith(kTextNothingLinked, MB_ICONINFORMATION);
  }
  CollectPhotos(reading, counts.photos);
  CollectDiagrams(reading, counts.diagrams);
  CollectCustomImages(reading, counts.customImages);
  CollectLogo(reading);

  const std::unique_ptr<SlideBuilder> builder = MakeSlideBuilder(m_collector);
  const AssembledPresentation assembled = AssemblePresentation(
      {m_line.templateFolder, m_languageFile, m_host.programName, *m_application, builder.get(), m_log, *m_progress},
      selectors.templates);
  // Tested first because a failure can come together with an opened presentation. The insertion
  // failure is tested last: it is set only once a presentation is open, and it ends the run before
  // anything is saved.
  if (assembled.failure)
    return FailureExit({}, assembled.failure, kStepSlides);
  if (assembled.presentation == nullptr) {
    // No template could be opened: nothing to save.
    m_application->Quit();
    return FailureExit(Text(kTextTemplatesMissing), std::nullopt, kStepSlides);
  }
  if (!assembled.insertionFailure.empty())
    return FailureExit(assembled.insertionFailure, std::nullopt, kStepSlides);

  Presentation& presentation = *assembled.presentation;
  // The builder may be null, so each finishing step tests it; without one the assembled slides are
  // saved as they are.
  if (builder && counts.formItems != 0)
    builder->FinishDuplicates(m_log, presentation, *m_progress);
  m_progress->SetCaption(Text(kTextFinishing));
  if (counts.photos != 0) {
    m_log.LogProcessError("Entering into AddPhotosToPPP");
    if (builder)
      builder->AddPhotosToPPP(m_log, presentation, *m_progress, *m_application, counts.formItems);
  }
  if (builder)
    builder->FinishPresentation(m_log, presentation, *m_progress);

  try {
    presentation.SaveCopyAs(m_line.output, kDefaultFileFormat, kMixedFontEmbedding);
  } catch (const GeneratorError& error) {
    return FailureExit({}, error, kStepSave);
  }
  try {
    presentation.Close();
  } catch (const GeneratorError&) {
    // The fixed text is not empty, so FailureExit shows it without logging a record, and the
    // result is not offered to the user.
    return FailureExit(kCloseFailure, std::nullopt, kStepSave);
  }

  OfferResult();
  m_progress->ClosePB();
  return kRunShown;
}

}  // namespace

RunExit Main(const std::string& argument, const SlateworkHost& host)
{
  const std::optional<SlateworkCommandLine> line = SplitCommandLine(argument, host.programFolder);
  if (!line) {
    // No data file, so no log beside it: a script that started the program reads why here.
    std::cerr << host.programName << ": nothing written; the argument is \"<output>|<data file>|<template folder>\"\n";
    return kRunFailed;
  }
  // The run is a temporary that lives until Run has returned, so its log, collector and progress
  // form are released before Main returns.
  return SlateworkRun(host, *line).Run();
}

}  // namespace generators::MainModule
