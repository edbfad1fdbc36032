/*
 * Holds a sorted map of 32-bit counters and mirrors it in an XML file. Initialize fixes the path
 * before Load uses it, and Load goes through ParseMetrics, which only adds keys that are not yet
 * held. The setters change memory and raise the modified flag; a successful Save clears it, so the
 * destructor writes only what is still pending.
 */
#include "symbols/files/CDomainPathMetricDictionary.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlUtil.h"
#include "markup/XmlCursor.h"

#include <filesystem>
#include <system_error>

CDomainPathMetricDictionary::~CDomainPathMetricDictionary()
{
  if (m_modified)
    Save();
}

long CDomainPathMetricDictionary::Initialize(const std::string& path)
{
  m_path = path.empty() ? XmlFile::JoinPath(FileUtil::GetUserAppDataFolder(), "Metrics.xml") : path;
  return Load();
}

long CDomainPathMetricDictionary::Load()
{
  std::error_code error;
  if (!std::filesystem::exists(m_path, error)) {
    // Raising the flag makes the step below write the file, so a first run goes on to read a valid
    // empty document. Pending changes take the same route: they are written before the file is
    // read.
    m_modified = true;
    QLOG(kLogInfo) << "No DomainPathMetrics file present - creating empty: " << m_path;
  }
  if (m_modified)
    Save();
  XmlCursor xml;
  if (xml.Load(m_path))
    return ParseMetrics(xml);
  XmlFile::KeepUnreadable(xml, m_path);
  // Must follow the backup above, since this replaces the file with the values held.
  Save();
  return 1;
}

long CDomainPathMetricDictionary::ParseMetrics(XmlCursor& xml)
{
  xml.Reset();
  if (!xml.FindNext("Metrics")) {
    QLOG(kLogError) << "XML Node not found: <Metrics>";
    return 7;
  }
  xml.Enter();
  if (!xml.FindNext("DomainPathMetricList")) {
    QLOG(kLogError) << "XML Node not found: <DomainPathMetricList>";
    return 7;
  }
  xml.Enter();
  while (xml.FindNext("DomainPathMetric")) {
    const std::string path = XmlUtil::ParseXmlString(xml, "Path", "", true);
    if (path.empty()) {
      QLOG(kLogError) << "<DomainPathMetric> <Path> is empty";
      continue;
    }
    // Written as a signed number; the same 32 bits read back.
    const auto value = static_cast<std::uint32_t>(XmlUtil::ParseXmlInt(xml, "Value", 1, true));
    // emplace leaves a key already present alone: the first of two equal paths in the file wins,
    // and a count held in memory is not reset by a reload.
    m_metrics.emplace(path, value);
  }
  return 0;
}

bool CDomainPathMetricDictionary::Save()
{
  XmlCursor xml;
  XmlFile::Create(xml);
  xml.AddElement("Metrics");
  xml.Enter();
  xml.AddElement("DomainPathMetricList");
  xml.Enter();
  for (const auto& [key, value] : m_metrics) {
    xml.AddElement("DomainPathMetric");
    xml.AddChild("Path", key);
    // 4294967295 is written as -1, and the cast in ParseMetrics turns -1 back into 4294967295.
    xml.AddChild("Value", std::to_string(static_cast<std::int32_t>(value)));
  }
  if (!XmlFile::Save(xml, m_path))
    return false;
  m_modified = false;
  return true;
}

std::uint32_t CDomainPathMetricDictionary::GetValue(const std::string& key) const
{
  const auto found = m_metrics.find(key);
  return found == m_metrics.end() ? 0 : found->second;
}

long CDomainPathMetricDictionary::AddToValue(const std::string& key, std::uint32_t amount)
{
  m_metrics[key] += amount;
  m_modified = true;
  return 0;
}

long CDomainPathMetricDictionary::SetValue(const std::string& key, std::uint32_t value)
{
  m_metrics[key] = value;
  m_modified = true;
  return 0;
}

std::vector<std::shared_ptr<CDomainPathMetric>> CDomainPathMetricDictionary::GetMetricsNamed(
    std::string_view name) const
{
  std::vector<std::shared_ptr<CDomainPathMetric>> metrics;
  for (const auto& [key, value] : m_metrics) {
    if (DomainPathLeaf(key) == name)
      metrics.push_back(std::make_shared<CDomainPathMetric>(key, value));
  }
  return metrics;
}
