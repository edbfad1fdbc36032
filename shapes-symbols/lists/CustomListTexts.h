#pragma once
// The four texts a custom list and each of its items carry: identifier, code, name and description.
// The identifier is the key of look-ups, merges and shape links.

#include <string>

class CArchive;

class CustomListTexts {
public:
  CustomListTexts() = default;
  CustomListTexts(std::string id, std::string code, std::string name, std::string description);

  std::string Qry_Id() const { return m_id; }
  std::string Qry_Code() const { return m_code; }
  std::string Qry_Name() const { return m_name; }
  std::string Qry_Description() const { return m_description; }
  void SetId(const std::string& id) { m_id = id; }
  void SetCode(const std::string& code) { m_code = code; }
  void SetName(const std::string& name) { m_name = name; }
  void SetDescription(const std::string& description) { m_description = description; }

  // One labelled line each for id, code, name and description, after a leading line feed.
  std::string Qry_DetailsText() const;

protected:
  // Id, code, name and description, each as an archive string.
  void SerializeTexts(CArchive& ar);

private:
  std::string m_id;
  std::string m_code;
  std::string m_name;
  std::string m_description;
};
