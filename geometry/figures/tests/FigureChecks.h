#pragma once
// Checks and archive helpers shared by the figure tests.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "geometry/figures/figure/kFigure.h"
#include "geometry/figures/tests/FakeFigureContext.h"

#include <gtest/gtest.h>
#include <vector>

// The answers of a figure that has nothing to offer: empty bounds, no hit, no handles, no copies.
inline void ExpectEmptyFigureAnswers(const kFigure& figure)
{
  FakeFigureContext dc;
  EXPECT_EQ(figure.Qry_BoundingRect(), SRect(0, 0, 0, 0));
  EXPECT_EQ(figure.Qry_DrawBounds(&dc, 0), SRect(0, 0, 0, 0));
  EXPECT_EQ(figure.Qry_Center(), SPoint(0, 0));
  EXPECT_FALSE(figure.Qry_HitTest(SPoint(0, 0), 100.0));
  EXPECT_FALSE(figure.Qry_Contains(SPoint(0, 0)));
  EXPECT_FALSE(figure.Qry_Flag());
  EXPECT_EQ(figure.Qry_Distance(SPoint(3, 4)), 0.0);
  EXPECT_EQ(figure.Qry_NameId(), 0u);
  EXPECT_EQ(figure.Qry_HintTextId(), 0u);
  EXPECT_EQ(figure.Qry_Cursor(), 0);
  EXPECT_EQ(figure.Clone(), nullptr);
  EXPECT_EQ(figure.CreateShape(), nullptr);
  HandleList handles;
  figure.Exec_BuildHandles(dc, handles);
  EXPECT_TRUE(handles.empty());
  int kind = -5, index = -5;
  double angle = -5.0;
  EXPECT_FALSE(figure.Qry_HandleAt(SPoint(0, 0), kind, index, angle));
  EXPECT_FALSE(figure.Qry_ExtraHandleAt(SPoint(0, 0), kind, index, angle));
}

// The object's archive form.
inline std::vector<BYTE> Stored(CObject& object)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  object.Serialize(ar);
  ar.Close();
  return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

// Loads the object from the bytes.
inline void Load(CObject& object, std::vector<BYTE> bytes)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  object.Serialize(ar);
}
