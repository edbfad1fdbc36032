#pragma once
// A URL text split into its parts without any network access: scheme, host, port, path (with its
// leading "/"), query (without "?") and fragment (without "#"). A part the URL lacks stays empty and
// the port stays text; parsing never fails.

#include <memory>
#include <string>
#include <string_view>

class kUrlParser {
public:
  explicit kUrlParser(std::string_view url);
  virtual ~kUrlParser() = default;

  // A new parser of `url`, parsed at once; the caller owns it.
  static std::unique_ptr<kUrlParser> Create(std::string_view url);

  const std::string& GetUrl() const { return m_url; }
  const std::string& GetScheme() const { return m_scheme; }
  const std::string& GetHost() const { return m_host; }
  const std::string& GetPort() const { return m_port; }
  const std::string& GetPath() const { return m_path; }
  const std::string& GetQuery() const { return m_query; }
  const std::string& GetFragment() const { return m_fragment; }

private:
  void Parse();

  std::string m_url;
  std::string m_scheme;
  std::string m_host;
  std::string m_port;
  std::string m_path;
  std::string m_query;
  std::string m_fragment;
};
