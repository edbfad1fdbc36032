#include "generators/runs/WDMainModules.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/IniValues.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/RunMessages.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/runs/DataFileCollection.h"
#include "generators/runs/DocumentItems.h"
#include "generators/runs/PresentationAssembly.h"
#include "generators/runs/QuillworkCommandLine.h"
#include "generators/runs/RunLogSetup.h"
#include "generators/runs/WordDocumentBuilding.h"
#include "office/document/Application.h"

#include <exception>
#include <memory>
#include <optional>

namespace generators::WDMainModules {
namespace {

// The item delimiter, character 182 of the ANSI code page, in UTF-8.
constexpr char kDelimiter[] = "\xC2\xB6";
constexpr char kNothingFound[] = "No information found, please fill out the forms.";
constexpr char kNotSupported[] = "The document could not be created. The casebook/form is no longer supported.";

class QuillworkRun {
public:
  QuillworkRun(const MainModule::SlateworkHost& host, const QuillworkCommandLine& line, ErrorClass& log,
               const RunMessages& messages)
      : m_host(host), m_line(line), m_log(log), m_messages(messages)
  {}

  // Everything after the log's header; a failure passes to the failure path.
  RunExit Run();
  // The failure's one record; the progress form closed; no message.
  RunExit FailurePath(const GeneratorError& error);

private:
  void SetUpCollector();

  const MainModule::SlateworkHost& m_host;
  const QuillworkCommandLine& m_line;
  ErrorClass& m_log;
  const RunMessages& m_messages;
  FormItemInfoCls m_collector;
  std::unique_ptr<ProgressForm> m_progress;
};

void QuillworkRun::SetUpCollector()
{
  m_collector.SetProgramName(m_host.programName);
  m_collector.SetTemplatePath(m_line.templateFolder);
  m_collector.SetRegexStringToDisplayItems(m_line.displayPattern);
  m_collector.SetItemClassMarking(m_line.itemClassMarking);
  m_collector.SetUnclassColor(m_line.unclassColor);
  m_collector.SetConfidentialColor(m_line.confidentialColor);
  m_collector.SetSecretColor(m_line.secretColor);
  m_collector.SetDelimiter(kDelimiter);
}

RunExit QuillworkRun::FailurePath(const GeneratorError& error)
{
  m_log.LogProcessError(RunFailureRecord(WithSource(error, m_host.programName)));
  if (m_progress)
    m_progress->ClosePB();
  return kRunEnded;
}

RunExit QuillworkRun::Run()
{
  SetUpCollector();
  const std::string& dataFile = m_line.dataFile;
  const DataFileCounts counts = ReadDataFileCounts(dataFile, ItemFailure::kEndsRun);
  const std::string languageFile = ReadIniValue("HostApp", "StringFile", "", dataFile);
  m_collector.SetLangIni(languageFile);
  if (languageFile.empty())
    m_log.LogProcessError("No language control file found. ");
  // Photographs, diagrams and custom images alone make no document.
  if (counts.formItems == 0) {
    m_messages.Show(kNothingFound, MB_OK, m_host.programName);
    return kRunEnded;
  }

  m_progress = MainModule::MakeProgressForm(m_host, m_log);
  m_progress->SetAutomationCaption(m_collector.ReadMessage(400, "Creating document"));
  m_progress->SetCaption(m_collector.ReadMessage(401, "Starting the document writer..."));
  m_progress->Show();
  m_collector.InitializeContainers();

  const DataFileReading reading{dataFile, languageFile, m_collector, m_log, *m_progress, ItemFailure::kEndsRun};
  std::vector<std::string> selected = CollectDocumentItems(reading, counts.formItems, m_line.displayPattern);
  if (m_line.templateName.empty() && selected.size() == 1) {
    m_progress->ClosePB();
    m_messages.Show(kNotSupported, MB_ICONERROR | MB_OK, {});
    return kRunEnded;
  }
  CollectPhotos(reading, counts.photos);
  CollectDiagrams(reading, counts.diagrams);
  CollectCustomImages(reading, counts.customImages);

  office::docx::Application application;
  const BuiltWordDocument built = BuildWordDocument({m_collector,
                                                     m_log,
                                                     *m_progress,
                                                     application,
                                                     m_line.documentName,
                                                     m_line.templateName,
                                                     m_line.templateFolder,
                                                     selected,
                                                     m_host.openResult,
                                                     {}});
  if (built.failure)
    return FailurePath(*built.failure);
  return built.saved ? kDocumentSaved : kRunEnded;
}

}  // namespace

RunExit Main(const std::string& argument, const MainModule::SlateworkHost& host)
{
  ErrorClass log(host.clock);
  const RunMessages messages(log, host.messages);
  const std::optional<QuillworkCommandLine> line = ReadQuillworkCommandLine(argument, host.programFolder, messages);
  if (!line)
    return kRunEnded;
  SetUpRunLog(log, line->dataFile, host.version);
  QuillworkRun run(host, *line, log, messages);
  try {
    return run.Run();
  } catch (const GeneratorError& error) {
    return run.FailurePath(error);
  } catch (const std::exception& error) {
    return run.FailurePath(GeneratorError(kInternalError, error.what()));
  }
}

}  // namespace generators::WDMainModules
