// The command button's date-time distribution over the destination items of its form.
#include "forms/buttons/fiBtn.h"
#include "forms/tests/FormPageFixture.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace fibtn_date_time_test {

// The compact stored form: date, T, time and milliseconds, here 3 May 2019, 14:30:00. The expected
// texts below are worked out from this moment.
constexpr const char* kStored = "20190503T143000.000";

class DateTimeDistribution : public FormPageFixture {
protected:
  // Each call adds one more button to the same page, so tests that loop must keep the names of
  // their destination items apart.
  fiBtn& Button(int action, const std::string& stored = kStored)
  {
    fiBtn& button = AddKind<fiBtn>(cfRect(SRect(0, 100, 200, 0)), "Stamp");
    button.SetPropertyInt(fiBtn::kPropAction, action);
    button.SetProperty(fiBtn::kPropDateTime, stored);
    return button;
  }
  // A destination item with the name and Format; the button names it in the property.
  formItem& Destination(fiBtn& button, WORD property, const std::string& name, const std::string& format = {})
  {
    formItem& item = AddItem(name);
    item.SetProperty(formItem::kPropFormat, format);
    button.SetProperty(property, name);
    return item;
  }
  // The formats are applied through the page's drawing and context; the other resources are left
  // null, as the distribution does without them here.
  void Distribute(fiBtn& button)
  {
    kParentResources resources(nullptr, nullptr, &drawing, &context, nullptr);
    button.Exec_SetDateTimeFormats(resources);
  }

  // A zone five hours behind UTC without daylight saving, so the UTC case does not depend on the
  // machine or the season.
  ScopedTimeZone zone{"EST5"};
};

TEST_F(DateTimeDistribution, TheStoredValueIsRewrittenInTheSimpleForm)
{
  fiBtn& button = Button(fiBtn::kDateTimeDialog);
  Distribute(button);
  EXPECT_EQ(button.Qry_Property(fiBtn::kPropDateTime), "2019-May-03 14:30:00");
}

TEST_F(DateTimeDistribution, AnInvalidValueIsLoggedAndChangesNothing)
{
  // Three ways to fail: separators in the date, a day that February does not have, and a time
  // without seconds.
  for (const std::string stored : {"2019-05-03 14:30", "20190230T143000", "20190503T1430"}) {
    LogCapture log;
    fiBtn& button = Button(fiBtn::kSetTime, stored);
    formItem& time = Destination(button, fiBtn::kPropDestTime, "Time");
    Distribute(button);
    EXPECT_EQ(button.Qry_Property(fiBtn::kPropDateTime), stored);
    // For these form items GetName gives the text they hold, not the name they were found by; that
    // one is in kPropName. An empty result therefore means nothing was written.
    EXPECT_EQ(time.GetName(), "") << stored;
    EXPECT_EQ(LogMessages(log.Text(), "FTL "), std::vector<std::string>{std::string(fiBtn::kInvalidDateText) + stored});
  }
}

TEST_F(DateTimeDistribution, DefaultFormatsFollowTheAction)
{
  const struct {
    const char* name;
    int action;
    // Maps each destination property to the text expected when its item has no format. The
    // calendar action leaves out the time of day, so its 1324 stays empty.
    std::map<WORD, std::string> texts;
  } cases[] = {
      {"calendar",
       fiBtn::kPickDate,
       {{1307, "05/03/2019"},
        {1308, "05"},
        {1309, "03"},
        {1310, "2019"},
        {1311, "05/03/2019"},
        {1313, "05/03/2019"},
        {1324, ""}}},
      {"current time",
       fiBtn::kSetTime,
       {{1307, "03-May-2019 14:30:00"}, {1308, "05"}, {1310, "2019"}, {1312, "03-May-2019 14:30:00"}, {1324, "14:30"}}},
      {"dialog", fiBtn::kDateTimeDialog, {{1307, "03-May-2019 14:30:00"}, {1309, "03"}, {1324, "14:30"}}},
  };
  for (const auto& c : cases) {
    fiBtn& button = Button(c.action);
    std::map<WORD, formItem*> items;
    // Case name plus property number, such as calendar1307, makes each item name unique. A
    // repeated name would send the text to the item of an earlier case.
    for (const auto& [property, text] : c.texts)
      items[property] = &Destination(button, property, std::string(c.name) + std::to_string(property));
    Distribute(button);
    for (const auto& [property, text] : c.texts)
      EXPECT_EQ(items[property]->GetName(), text) << c.name << " " << property;
  }
}

TEST_F(DateTimeDistribution, FormatsOffsetsMinutesAndCases)
{
  const struct {
    const char* name;
    std::string stored;
    // The item name may be followed by an offset in parentheses, which is added to the time: 14:30
    // with -2:30 gives 12:00, with 1:15 it gives 15:45. GMT converts to UTC instead, 14:30 + 5:00
    // = 19:30.
    std::string destination;
    // %EM stands for the minutes since the year began: 2 January 00:01 is 1440 + 1 = 1441, and
    // %06d pads it to 001441. An offset moves the clock fields but not this count.
    std::string format;
    int textCase;
    std::string text;
  } cases[] = {
      {"negative offset", kStored, "Arrive (-2:30)", "", 0, "12:00"},
      {"positive offset", kStored, "Later ( 1:15 )", "%H:%M", 0, "15:45"},
      {"UTC of a zone five hours behind", kStored, "Zulu (GMT)", "%H:%M", 0, "19:30"},
      {"minutes of the year", "20190102T000100", "Minutes", "%EM(%06d)", 0, "001441"},
      {"minutes count from the base, not the offset value", "20190102T000100", "Shifted (1:00)", "%EM(%d) %H:%M", 0,
       "1441 01:01"},
      {"a format that is not one integer leaves the plain number", "20190102T000100", "Plain", "%EM(%s)", 0, "1441"},
      {"English month, upper case", kStored, "Upper", "%d-%b-%Y", 1, "03-MAY-2019"},
      {"lower case", kStored, "Lower", "%A %B", 2, "friday may"},
      {"cut to 128 characters", kStored, "Long", std::string(200, 'x'), 0, std::string(128, 'x')},
  };
  for (const auto& c : cases) {
    fiBtn& button = Button(fiBtn::kDateTimeDialog, c.stored);
    // The item carries only the name before the blank, while the button gets the whole text with
    // its offset. Without a blank, find returns npos and the whole text is the name.
    const std::string bare = c.destination.substr(0, c.destination.find(' '));
    formItem& item = AddItem(bare);
    item.SetProperty(formItem::kPropFormat, c.format);
    item.SetPropertyInt(formItem::kPropTextCase, c.textCase);
    button.SetProperty(fiBtn::kPropDestTime, c.destination);
    Distribute(button);
    EXPECT_EQ(item.GetName(), c.text) << c.name;
  }
}

TEST_F(DateTimeDistribution, TheFullDateItemGivesTheBaseLessItsOffset)
{
  fiBtn& button = Button(fiBtn::kDateTimeDialog);
  formItem& start = Destination(button, fiBtn::kPropDestDateFull, "Start");
  // Replaces the plain name set by the helper with one that has an offset and another case, and
  // still finds the same item.
  button.SetProperty(fiBtn::kPropDestDateFull, "start (1:00)");
  start.SetText(&drawing, PathOf(start), "03-May-2019 10:00:00");
  formItem& time = Destination(button, fiBtn::kPropDestTime, "Time");
  // The full date item overrides the stored 14:30: its 10:00 less the offset of 1:00 gives a base
  // of 09:00, which goes to Time. Start then gets 09:00 + 1:00 and so keeps its text.
  Distribute(button);
  EXPECT_EQ(time.GetName(), "09:00");
  EXPECT_EQ(start.GetName(), "03-May-2019 10:00:00") << "the full date gets the base plus its own offset";
}

TEST_F(DateTimeDistribution, OnlyTheFirstItemOfANameAndNoUnknownNames)
{
  fiBtn& button = Button(fiBtn::kSetTime);
  formItem& first = Destination(button, fiBtn::kPropDestTime, "Time");
  formItem& second = AddItem("TIME");
  // No item has this name; the distribution passes over it and still fills the time.
  button.SetProperty(fiBtn::kPropDestDateM, "Missing");
  Distribute(button);
  EXPECT_EQ(first.GetName(), "14:30");
  EXPECT_EQ(second.GetName(), "");
}

TEST_F(DateTimeDistribution, ACasebookMadeFromXmlSpreadsTheValuesOfDateButtonsOnly)
{
  const struct {
    const char* name;
    int action;
    std::string stored;
    std::string text;
  } cases[] = {{"date button", fiBtn::kSetTime, kStored, "14:30"},
               {"GPS button", fiBtn::kGpsTargets, kStored, ""},
               {"date button without a value", fiBtn::kDateTimeDialog, "", ""}};
  for (const auto& c : cases) {
    fiBtn& button = Button(c.action, c.stored);
    formItem& time = AddItem(std::string("Time") + c.name);
    // The destination is named from the item's kPropName, which stays the name even after the item
    // has received a text.
    button.SetProperty(fiBtn::kPropDestTime, time.Qry_Property(formItem::kPropName));
    kBroadcastResources resources;
    resources.parentResources = std::make_unique<kParentResources>(nullptr, nullptr, &drawing, &context, nullptr);
    // The broadcast takes the place of a direct call here. Only a date action with a stored value
    // may react, so the GPS button leaves its destination empty although it has both a value and a
    // name.
    button.Ntfy_broadcast("CREATING_CASEBOOK_FROM_XML", "", resources);
    EXPECT_EQ(time.GetName(), c.text) << c.name;
  }
}

}  // namespace fibtn_date_time_test
