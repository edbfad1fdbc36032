#pragma once
// One script: its language, display name, origin file and source text, and the error of its last
// failure. Read from a file, the text is UTF-8 (a file that is not valid UTF-8 is taken as
// Windows-1252) and every line ends with one line feed.

#include <cstdint>
#include <string>

class CEmbeddedScript {
public:
  // The only language the system runs.
  static constexpr std::int32_t kScriptLangLua = 1;

  // A script from text; the path stays empty.
  CEmbeddedScript(std::int32_t language, std::string name, std::string text);
  // A Lua script from the file: its name is the file name without folder and extension. A failed load
  // leaves the text empty and the error fields set.
  explicit CEmbeddedScript(const std::string& path);
  virtual ~CEmbeddedScript() = default;

  virtual std::int32_t GetLanguage() const { return m_language; }
  virtual void SetLanguage(std::int32_t language) { m_language = language; }
  virtual std::string GetName() const { return m_name; }
  virtual void SetName(const std::string& name) { m_name = name; }
  virtual std::string GetPath() const { return m_path; }
  virtual void SetPath(const std::string& path) { m_path = path; }
  virtual std::string GetText() const { return m_text; }
  virtual void SetText(const std::string& text) { m_text = text; }
  virtual std::int32_t GetErrorCode() const { return m_errorCode; }
  virtual std::string GetErrorText() const { return m_errorText; }
  // Appends the file's lines to the text. An empty path or one that is no regular file sets error code
  // -1 and the error text and logs it at ERR; a file that cannot be opened sets the error text to the
  // system's reason and nothing else. False on each of these.
  virtual bool LoadFromFilepath(const std::string& path);
  // 0 for a Lua script (running it is the engine's task); -1 with the error text, logged, for any other
  // language.
  virtual std::int32_t ExecuteScript();
  virtual void SetErrorCode(std::int32_t code) { m_errorCode = code; }
  virtual void SetErrorText(const std::string& text) { m_errorText = text; }

private:
  // Sets code -1 and the text, and logs the text at ERR.
  void Fail(const std::string& text);

  std::int32_t m_language = kScriptLangLua;
  std::string m_name;
  std::string m_path;
  std::string m_text;
  std::int32_t m_errorCode = 0;
  std::string m_errorText;
};
