// The collector's look-ups of form items by name, and the text helpers its filling methods share.

#include "afx/TextUtil.h"
#include "generators/base/Conversions.h"
#include "generators/base/IniValues.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"

namespace generators {
namespace {

constexpr std::size_t kNameField = 1;
constexpr std::size_t kValueField = 2;

// The first form item record, from 1 up, whose fields the test accepts; -1 for none.
template <typename Test>
std::int16_t FirstFormItem(const FormItemInfoCls& collector, Test&& accepts)
{
  const FormItemInfoCls::List& items = collector.FormItems();
  const std::int16_t last = LastRecord(items);
  for (int record = 1; record <= last; ++record)
    if (accepts(SplitRecord(items[static_cast<std::size_t>(record)], collector.Delimiter())))
      return static_cast<std::int16_t>(record);
  return -1;
}

}  // namespace

std::int16_t FormItemInfoCls::FindFormItemOnSlide(std::string_view name, std::int16_t slideId) const
{
  return FirstFormItem(*this, [&](const std::vector<std::string>& fields) {
    // The slide id is read first: a record of another slide is passed by before its name is compared.
    return ToInt16(Field(fields, 0)) == slideId && TextUtil::EqualsNoCase(Field(fields, kNameField), name);
  });
}

std::int16_t FormItemInfoCls::FindFormItem(std::string_view name) const
{
  return FirstFormItem(*this, [&](const std::vector<std::string>& fields) {
    return TextUtil::EqualsNoCase(Field(fields, kNameField), name);
  });
}

std::string FormItemInfoCls::GetFormItemValue(std::string_view name) const
{
  std::string value = "-1";
  FirstFormItem(*this, [&](const std::vector<std::string>& fields) {
    if (!TextUtil::EqualsNoCase(Field(fields, kNameField), name))
      return false;
    // Values carry their line breaks as the literal mark, in these letters only.
    value = ReplaceAll(Field(fields, kValueField), "<br />", "\r\n");
    return true;
  });
  return value;
}

std::string FormItemInfoCls::ReadIniString(std::string_view section, std::string_view key, std::string_view fallback,
                                           const std::string& file)
{
  return ReadIniValue(section, key, fallback, file);
}

std::string FormItemInfoCls::ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement)
{
  return generators::ReplaceAll(text, find, replacement);
}

std::string FormItemInfoCls::ReadMessage(int number, std::string_view english) const
{
  return ReadIniString("BrePptString", std::to_string(number), english, m_langIni);
}

}  // namespace generators
