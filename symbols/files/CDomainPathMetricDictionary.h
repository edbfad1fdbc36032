#pragma once
// Named counters and time stamps per library item, kept in an XML file from one run to the next. A key
// is a domain path whose last node names the metric ("…\UseCount", "…\LastUseTime"); a value is an
// unsigned 32-bit number. The symbol library keeps one dictionary and the template library another,
// in the same file form. Changes mark it modified; a modified dictionary is written when destroyed.

#include "symbols/paths/CDomainPathMetric.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlCursor;

class CDomainPathMetricDictionary {
public:
  CDomainPathMetricDictionary() = default;
  // Saves first when modified.
  virtual ~CDomainPathMetricDictionary();
  CDomainPathMetricDictionary(const CDomainPathMetricDictionary&) = delete;
  CDomainPathMetricDictionary& operator=(const CDomainPathMetricDictionary&) = delete;

  // Keeps the path ("Metrics.xml" in the user's application-data folder when empty) and loads it.
  long Initialize(const std::string& path);
  // 0 when read, 1 when the file was not read (the values held are then written over it, after a
  // file that exists is kept as "<name>.bak"), 7 when it lacks "Metrics" or "DomainPathMetricList".
  // A missing file is first created empty. Keys already held keep their values.
  long Load();
  long ParseMetrics(XmlCursor& xml);
  // Writes every key in ascending order; true when written. A failed write keeps the modified flag.
  bool Save();

  // 0 for a key not held.
  std::uint32_t GetValue(const std::string& key) const;
  // Adds to the key's value, wrapping at 2^32, or inserts the key with the amount; marks modified.
  long AddToValue(const std::string& key, std::uint32_t amount);
  long SetValue(const std::string& key, std::uint32_t value);

  // Every metric of one kind, in key order: the keys whose last node is `name` ("UseCount").
  std::vector<std::shared_ptr<CDomainPathMetric>> GetMetricsNamed(std::string_view name) const;

  bool IsModified() const { return m_modified; }
  const std::string& GetPath() const { return m_path; }
  std::size_t GetCount() const { return m_metrics.size(); }

private:
  std::map<std::string, std::uint32_t> m_metrics;
  bool m_modified = false;
  std::string m_path;
};
