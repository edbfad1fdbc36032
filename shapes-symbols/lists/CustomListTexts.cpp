/*
 * Builds, prints and archives the four shared texts. Storing and loading sit side by side in one
 * method because both must keep the same order: the archive carries no field names to match them
 * by.
 */
#include "shapes-symbols/lists/CustomListTexts.h"

#include "afx/CArchive.h"

#include <utility>

CustomListTexts::CustomListTexts(std::string id, std::string code, std::string name, std::string description)
    : m_id(std::move(id)), m_code(std::move(code)), m_name(std::move(name)), m_description(std::move(description))
{}

std::string CustomListTexts::Qry_DetailsText() const
{
  return "\nId           : " + m_id + "\nCode         : " + m_code + "\nName         : " + m_name +
         "\nDescription  : " + m_description + "\n";
}

void CustomListTexts::SerializeTexts(CArchive& ar)
{
  if (ar.IsStoring())
    ar << m_id << m_code << m_name << m_description;
  else
    ar >> m_id >> m_code >> m_name >> m_description;
}
