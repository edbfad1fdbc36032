/*
 * Checks the draw mode and command components alone and as parts of a chain. Both are tested for
 * what a copy or merge carries over and for the exact bytes of their records. The draw mode keeps
 * an include bit for each setting, and its background colour is stored in the record but does not
 * travel with a copy.
 */
#include "afx/tests/ArchiveTestSupport.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksCmd.h"
#include "shapes/styles/ksDrwMod.h"
#include "shapes/tests/ChainNames.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
using Names = std::vector<std::string>;

TEST(ksDrwMod, DefaultsAndSetters)
{
  ksDrwMod mode;
  // The getters answer with defaults while no include bit is set, so a value alone doesn't show
  // whether it was chosen.
  EXPECT_EQ(mode.Qry_Rop2(), 13);
  EXPECT_EQ(mode.Qry_BkMode(), 2);
  EXPECT_EQ(mode.Qry_BkColor(), viColor(0xFFFFFF));
  EXPECT_EQ(mode.Qry_IncludeBits(), 0);
  mode.SetRop2(7);
  mode.SetBkMode(1);
  mode.SetBkColor(viColor(RGB(1, 2, 3), -5));
  EXPECT_EQ(mode.Qry_IncludeBits(), ksDrwMod::kIncludeRop | ksDrwMod::kIncludeBkMode | ksDrwMod::kIncludeBkColour);
  EXPECT_EQ(mode.Qry_BkColor(), viColor(RGB(1, 2, 3), -5));
}

TEST(ksDrwMod, CopyingLeavesTheBackgroundColour)
{
  kStyle colourOnly;
  colourOnly.SetBkColor(viColor(RGB(1, 2, 3)));
  // The background colour is not copied, and it is the only setting here, so the copy gets no draw
  // mode component at all.
  kStyle target(colourOnly);
  EXPECT_EQ(target.Qry_DrwMod(), nullptr) << "nothing to copy, no component";

  kStyle source;
  source.SetBkColor(viColor(RGB(1, 2, 3)));
  source.SetRop2(7);
  source.SetBkMode(1);
  kStyle copy(source);
  ASSERT_NE(copy.Qry_DrwMod(), nullptr);
  EXPECT_EQ(copy.Qry_DrwMod()->Qry_IncludeBits(), ksDrwMod::kIncludeRop | ksDrwMod::kIncludeBkMode);
  EXPECT_EQ(copy.Qry_DrwMod()->Qry_Rop2(), 7);
  EXPECT_EQ(copy.Qry_DrwMod()->Qry_BkMode(), 1);
  // The copy shows the default white and not the source's colour, and the colour's bit is missing
  // above.
  EXPECT_EQ(copy.Qry_DrwMod()->Qry_BkColor(), viColor(0xFFFFFF));
}

TEST(ksDrwMod, Records)
{
  ksDrwMod mode;
  mode.SetRop2(7);
  mode.SetBkColor(viColor(RGB(0x10, 0x20, 0x30), -3));
  const Bytes stored = Store([&](CArchive& ar) { mode.Serialize(ar); });
  // The brightness -3 is stored as a 16-bit value with the low byte first, hence FD FF after the
  // colour bytes.
  EXPECT_EQ(stored, (Bytes{0x02, 0x07, 0x02, 0x01, 0x10, 0x20, 0x30, 0x00, 0xFD, 0xFF, 0x00, 0x02, 0x05, 0x00, 0x00,
                           0x00, 0x00}));

  // Schema 1 holds a bare rgb: brightness 0.
  const Bytes old = {0x01, 0x07, 0x01, 0x10, 0x20, 0x30, 0x00, 0x02, 0x07, 0x00, 0x00, 0x00, 0x00};
  ksDrwMod loaded;
  // The brightness of 40 is set beforehand so that the load has to overwrite it; an old record
  // must not leave the previous value standing.
  loaded.SetBkColor(viColor(0, 40));
  EXPECT_EQ(Load(old, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_BkColor(), viColor(RGB(0x10, 0x20, 0x30)));
  EXPECT_EQ(loaded.Qry_BkMode(), 1);
}

TEST(ksCmd, CopyIntoTheTargetsCommand)
{
  kStyle source;
  source.SetLineColor(RGB(1, 1, 1), 0);
  ksCmd* cmd = source.Exec_EnsureCmd();
  cmd->SetCommand("RUN");
  cmd->SetParameter("fast");

  kStyle target;
  // The target has no command, so one is made directly behind the head and the line follows.
  source.Exec_MergeTo(target);
  EXPECT_EQ(ChainNames(target), (Names{"ksCmd", "ksLn"}));
  EXPECT_EQ(target.Qry_Cmd()->Qry_Command(), "RUN");

  kStyle existing;
  existing.SetFill(RGB(1, 1, 1), 1, 0);
  existing.SetRop2(13);
  // Inserting on the draw mode puts the command behind it, away from the place directly behind the
  // head where a new one would go. The merge must find it there and fill it in instead of adding a
  // second, while the missing line is appended at the end.
  existing.Qry_DrwMod()->InsertNext(std::make_unique<ksCmd>());
  source.Exec_MergeTo(existing);
  EXPECT_EQ(ChainNames(existing), (Names{"ksFill", "ksDrwMod", "ksCmd", "ksLn"}))
      << "an existing command component takes the strings where it is";
  EXPECT_EQ(existing.Qry_Cmd()->Qry_Parameter(), "fast");
}

TEST(ksCmd, Record)
{
  ksCmd cmd;
  cmd.SetCommand("A");
  cmd.SetParameter("BC");
  const Bytes stored = Store([&](CArchive& ar) { cmd.Serialize(ar); });
  // The command is written before the parameter, each with its length in front: 1 for "A" and 2
  // for "BC". Loading has to read them in the same order.
  EXPECT_EQ(stored, Concat({{0x01, 0x01}, Text("A"), {0x02}, Text("BC"), {0x02, 0x00, 0x00, 0x00, 0x00, 0x00}}));
  ksCmd loaded;
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_Parameter(), "BC");
}
}  // namespace
