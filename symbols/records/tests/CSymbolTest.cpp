/*
 * Pins a symbol record's defaults, the order of its constructor arguments, the rules for copying
 * and for the modified mark, its keyword set, its order by file name and its two text forms.
 * MakeFilledSymbol supplies a record with recognisable field values, so a swapped argument or a
 * field lost on the way to the text shows up in a comparison. Each test builds its own symbols, so
 * none depends on another.
 */
#include "symbols/records/CSymbol.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Every field given a value of its own, in the long constructor's order.
CSymbol MakeFilledSymbol()
{
  return CSymbol("Sedan.zqt", "Vehicles.xml", "command", "Place", "Sedan", "Vehicle", "A four-door car", "Car",
                 "VehicleBar", "Vehicle #", 5, 2, true, false, 12, 3, "Coupe.zqt", "Wagon.zqt");
}

TEST(CSymbol, DefaultsOfANewSymbol)
{
  const CSymbol symbol;
  EXPECT_EQ(symbol.GetFilename(), "");
  EXPECT_EQ(symbol.GetType(), "symbol");
  EXPECT_EQ(symbol.GetSortWeight(), 1u);
  EXPECT_EQ(symbol.GetRingOrder(), 0);
  EXPECT_FALSE(symbol.IsInRing());
  EXPECT_FALSE(symbol.IsRingOnly());
  EXPECT_FALSE(symbol.IsDynamic());
  EXPECT_EQ(symbol.GetResizeDelta(), 0u);
  EXPECT_EQ(symbol.GetUnitLabel(), 0u);
  EXPECT_EQ(symbol.GetImageIndex(), 0u);
  EXPECT_FALSE(symbol.IsModified());
  EXPECT_TRUE(symbol.GetKeywords().empty());
  // The joined text is empty only if each part is, so one comparison covers all ten fields.
  EXPECT_EQ(symbol.GetCommand() + symbol.GetSubCommand() + symbol.GetCommandType() + symbol.GetDescription() +
                symbol.GetSymbolText() + symbol.GetPropBarProfName() + symbol.GetPropBarLabelText() +
                symbol.GetMetadata() + symbol.GetRingFilePrev() + symbol.GetRingFileNext(),
            "");
}

TEST(CSymbol, LongConstructorTakesTheFieldsInOrder)
{
  const CSymbol symbol = MakeFilledSymbol();
  EXPECT_EQ(symbol.GetFilename(), "Sedan.zqt");
  EXPECT_EQ(symbol.GetMetadata(), "Vehicles.xml");
  EXPECT_EQ(symbol.GetType(), "command");
  EXPECT_EQ(symbol.GetCommand(), "Place");
  EXPECT_EQ(symbol.GetSubCommand(), "Sedan");
  EXPECT_EQ(symbol.GetCommandType(), "Vehicle");
  EXPECT_EQ(symbol.GetDescription(), "A four-door car");
  EXPECT_EQ(symbol.GetSymbolText(), "Car");
  EXPECT_EQ(symbol.GetPropBarProfName(), "VehicleBar");
  EXPECT_EQ(symbol.GetPropBarLabelText(), "Vehicle #");
  EXPECT_EQ(symbol.GetSortWeight(), 5u);
  EXPECT_EQ(symbol.GetRingOrder(), 2);
  EXPECT_TRUE(symbol.IsInRing());
  EXPECT_TRUE(symbol.IsRingOnly());
  EXPECT_FALSE(symbol.IsDynamic());
  EXPECT_EQ(symbol.GetResizeDelta(), 12u);
  EXPECT_EQ(symbol.GetUnitLabel(), 3u);
  EXPECT_EQ(symbol.GetRingFilePrev(), "Coupe.zqt");
  EXPECT_EQ(symbol.GetRingFileNext(), "Wagon.zqt");
  // The image index, the modified mark and the keywords are no constructor arguments, so they keep
  // their defaults even in a filled symbol.
  EXPECT_EQ(symbol.GetImageIndex(), 0u);
  EXPECT_FALSE(symbol.IsModified());
  EXPECT_TRUE(symbol.GetKeywords().empty());
}

TEST(CSymbol, CopyToCopiesEveryFieldAndMarksTheTargetModified)
{
  CSymbol source = MakeFilledSymbol();
  source.SetImageIndex(17);
  source.AddKeyword("car");
  source.AddKeyword("sedan");
  // The target differs from the source in both flags, ring-only and dynamic, and has a keyword of
  // its own, so leftovers would show. The old keyword must be replaced, not merged with the new
  // ones.
  CSymbol target("Old.zqt", "", "symbol", "", "", "", "", "", "", "", 1, 0, false, true, 0, 0, "", "");
  target.AddKeyword("old");

  source.CopyTo(target);

  EXPECT_EQ(target.ToCatalogRow(), source.ToCatalogRow());
  // The catalogue row does not contain the image index, so equal rows say nothing about it and it
  // is checked by itself.
  EXPECT_EQ(target.GetImageIndex(), 17u);
  EXPECT_EQ(target.GetKeywords(), (std::set<std::string>{"car", "sedan"}));
  EXPECT_TRUE(target.IsModified());
  EXPECT_FALSE(source.IsModified());

  // Copying a symbol onto itself must not lose the keywords, as clearing the target's set before
  // reading the source's would. It still counts as a modification.
  source.CopyTo(source);
  EXPECT_TRUE(source.IsModified());
  EXPECT_EQ(source.GetKeywords().size(), 2u);
}

TEST(CSymbol, MakingASymbolDynamicClearsItsModifiedMark)
{
  CSymbol symbol;
  symbol.SetModified();
  // Setting the flag to false is no transition to dynamic and keeps the mark.
  symbol.SetDynamic(false);
  EXPECT_TRUE(symbol.IsModified());
  symbol.SetDynamic(true);
  EXPECT_TRUE(symbol.IsDynamic());
  EXPECT_FALSE(symbol.IsModified());
}

TEST(CSymbol, KeywordsStaySortedAndUnique)
{
  CSymbol symbol;
  // Case counts and repeats are dropped: four additions leave three keywords, with "Van" first
  // because upper-case letters have the lower codes.
  for (const char* keyword : {"van", "car", "Van", "car"})
    symbol.AddKeyword(keyword);
  EXPECT_EQ(symbol.GetKeywords(), (std::set<std::string>{"Van", "car", "van"}));
}

TEST(CSymbol, OrderIsByFileNameOnly)
{
  CSymbol a = MakeFilledSymbol();
  CSymbol b;
  b.SetFilename("Sedan.zqt");
  // b has defaults in its other fields, yet neither symbol is less than the other, which is what
  // equality means here.
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b);
  b.SetFilename("Truck.zqt");
  EXPECT_TRUE(a < b && b > a && a <= b && b >= a && a != b);
  b.SetFilename("sedan.zqt");
  EXPECT_TRUE(a < b) << "upper case sorts first";
}

TEST(CSymbol, CatalogRow)
{
  CSymbol symbol = MakeFilledSymbol();
  // Without keywords the row ends at the last bar. With them each keyword is followed by a space,
  // the last one too, in sorted order and not in the order they were added.
  EXPECT_EQ(
      symbol.ToCatalogRow(),
      "Sedan.zqt|Vehicles.xml|A four-door car|Car|VehicleBar|Vehicle #|command|5|2|1|0|12|3|Coupe.zqt|Wagon.zqt|");
  symbol.AddKeyword("sedan");
  symbol.AddKeyword("car");
  EXPECT_EQ(symbol.ToCatalogRow(),
            "Sedan.zqt|Vehicles.xml|A four-door car|Car|VehicleBar|Vehicle #|command|5|2|1|0|12|3|Coupe.zqt|Wagon.zqt|"
            "car sedan ");
}

TEST(CSymbol, LabelledText)
{
  const std::string fields =
      "Filename         : Sedan.zqt\n"
      "Metadata         : Vehicles.xml\n"
      "Description      : A four-door car\n"
      "SymbolText       : Car\n"
      "PropBarProfName  : VehicleBar\n"
      "PropBarLabelText : Vehicle #\n"
      "Type             : command SortWeight       : 5 RingOrder        : 2 RingOnly         : 1\n"
      "Dynamic          : 0\n"
      "ResizeDelta      : 12\n"
      "UnitLabel        : 3\n"
      "RingFilePrev     : Coupe.zqt\n"
      "RingFileNext     : Wagon.zqt\n";
  CSymbol symbol = MakeFilledSymbol();
  // A symbol without keywords prints an empty line in place of the labelled keyword line.
  EXPECT_EQ(symbol.ToString(), fields + "\n");
  symbol.AddKeyword("sedan");
  symbol.AddKeyword("car");
  EXPECT_EQ(symbol.ToString(), fields + "Keywords   : car sedan \n");
}

}  // namespace
