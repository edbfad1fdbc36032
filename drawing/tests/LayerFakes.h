#pragma once
// Members for layers and drawings under test: a box shape that is stored with its bounds, answers the
// painting tests as told and writes every call into a shared log, and stand-ins named like the form
// classes, which layers recognise by name.

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/SDCStateTarget.h"
#include "shapes/shape/kShape.h"
#include "shapes/shape/kShapePath.h"

#include <memory>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

// A grip that logs the pen, brush and raster operation it is drawn with.
class LoggingGrip : public CHandlePoint {
public:
  LoggingGrip(const SPoint& at, const FigureDrawContext& dc, CallLog* log, DWORD owner)
      : CHandlePoint(at, at, nullptr, 0, 0, 0, dc, 0), m_log(log), m_owner(owner)
  {}
  void Draw(FigureDrawContext& dc) const override;

private:
  CallLog* m_log;
  DWORD m_owner;
};

class FakeMember : public kShape {
  DECLARE_SERIAL(FakeMember)

public:
  FakeMember() = default;
  explicit FakeMember(const SRect& bounds, CallLog* log = nullptr) : bounds(bounds), log(log) {}

  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<FakeMember>(bounds, log);
    copy->Exec_CopyFrom(*this);
    copy->SetId(Qry_Id());
    return copy;
  }
  // Schema byte 1, the base record, then the bounds.
  void Serialize(CArchive& ar) override
  {
    SerializeByte(ar, 1);
    kShape::Serialize(ar);
    if (ar.IsStoring())
      ar << bounds.left << bounds.top << bounds.right << bounds.bottom;
    else
      ar >> bounds.left >> bounds.top >> bounds.right >> bounds.bottom;
  }
  SRect Qry_Bounds() const override { return bounds; }
  SRect Qry_InvalidBounds(SDC&, int) const override { return bounds; }
  void Exec_Offset(const SPoint& delta) override
  {
    bounds.Offset(delta);
    Note("offset");
  }
  void Exec_RotateAround(double, const SPoint&) override { Note("rotate"); }
  void Exec_Scale(double factor) override
  {
    bounds = SRect(static_cast<std::int32_t>(bounds.left * factor), static_cast<std::int32_t>(bounds.top * factor),
                   static_cast<std::int32_t>(bounds.right * factor), static_cast<std::int32_t>(bounds.bottom * factor));
    Note("scale");
  }
  void SetStyle(const kStyle& style) override
  {
    kShape::SetStyle(style);
    Note("style");
  }
  void Ntfy_inserted(const kShapePath& path, kDrawWndContext&) override
  {
    Note("inserted " + std::to_string(path.drawing) + "/" + std::to_string(path.layer) + "/" +
         std::to_string(path.shape));
  }
  void Ntfy_removed(kDrawWndContext&) override { Note("removed"); }
  void Ntfy_reselected(kDrawWndContext&) override { Note("reselected"); }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  bool Qry_VisibleForPass(SDC&) const override { return visible; }
  bool Qry_NeedsDraw(SDC&, const SRect&) const override { return needsDraw; }
  bool Qry_Printable(SDC&) const override { return printable; }
  bool Qry_NotDragging(SDC&) const override { return notDragging; }
  bool Qry_NeedsTracking(SDC&, const SRect&) const override { return tracked; }
  void Draw(SDC& dc) override;
  void Draw_Overlay(SDC&) override { Note("overlay"); }
  void Draw_Export(SDC&) override { Note("export"); }
  void Draw_Background(SDC&) override { Note("background"); }
  void Draw_OverlayPrint(SDC&) override { Note("overlay print"); }
  void Draw_Handles(SDC& dc) override;
  void Draw_TrackingAll(SDC&) override { Note("tracking"); }
  bool Qry_IsCompound() const override { return compound; }
  void Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles) override
  {
    handles.push_back(std::make_unique<LoggingGrip>(bounds.Qry_Center(), dc, log, Qry_Id()));
  }

  // Every painting test answers true again.
  void PassAll() { visible = needsDraw = printable = notDragging = tracked = true; }
  void Note(const std::string& what) const
  {
    if (log != nullptr)
      log->push_back(what + " " + std::to_string(Qry_Id()));
  }

  SRect bounds;
  CallLog* log = nullptr;
  bool visible = true;
  bool needsDraw = true;
  bool printable = true;
  bool notDragging = true;
  bool tracked = true;
  bool compound = false;
  bool throwOnDraw = false;
};

// Stand-ins for the form classes, known to layers by their names.
class formItem : public FakeMember {
  DECLARE_SERIAL(formItem)

public:
  formItem() = default;
  explicit formItem(const SRect& bounds, CallLog* log = nullptr) : FakeMember(bounds, log) {}
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<formItem>(bounds, log);
    copy->Exec_CopyFrom(*this);
    copy->SetId(Qry_Id());
    return copy;
  }
};

class fiFormRow : public formItem {
  DECLARE_SERIAL(fiFormRow)

public:
  fiFormRow() = default;
  explicit fiFormRow(const SRect& bounds, CallLog* log = nullptr) : formItem(bounds, log) {}
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<fiFormRow>(bounds, log);
    copy->Exec_CopyFrom(*this);
    copy->SetId(Qry_Id());
    return copy;
  }
  // The row's own flag word, set 13.
  int Qry_FlagSet(DWORD*& word) override
  {
    word = &rowFlags;
    return 13;
  }

  DWORD rowFlags = 0;
};

// A stand-in of the link symbol of a later subsystem, known to layers by its class name: a made one
// holds the copy of the symbol group it shows and its link text.
class kLinkSymb : public FakeMember {
  DECLARE_SERIAL(kLinkSymb)

public:
  kLinkSymb() = default;
  std::unique_ptr<kShape> group;
  std::string linkText;
};

// A stand-in of a line shape from `from` to `to`, with the line symbol flags (set 4) of one; the
// services installed by a test give its points and figure.
class kLnWrap : public FakeMember {
public:
  kLnWrap(const SPoint& from, const SPoint& to) : FakeMember(SRect::FromPoints(from, to)), from(from), to(to) {}
  kLnWrap* Qry_AsLnWrap() override { return this; }
  int Qry_FlagSet(DWORD*& word) override
  {
    word = &lineFlags;
    return 4;
  }
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<kLnWrap>(from, to);
    copy->Exec_CopyFrom(*this);
    copy->SetId(Qry_Id());
    return copy;
  }
  SPoint from;
  SPoint to;
  DWORD lineFlags = 0;
};

// Stand-ins of the symbol shapes of a later subsystem, known to layers by their class names: each
// holds the shapes it was made of.
class kRSymb : public FakeMember {
  DECLARE_SERIAL(kRSymb)

public:
  kRSymb() = default;
  std::vector<std::unique_ptr<kShape>> members;
  int labelPosition = 0;
  bool lineWidthsRecorded = false;
  bool filledWhite = false;
};

class kLnSymb : public FakeMember {
  DECLARE_SERIAL(kLnSymb)

public:
  kLnSymb() = default;
  std::vector<std::unique_ptr<kShape>> parts;
  bool dimensions = false;
};

class kArtic : public FakeMember {
  DECLARE_SERIAL(kArtic)

public:
  kArtic() = default;
  std::vector<std::unique_ptr<kShape>> parts;
};

// The layer's members in list order (head first) by identifier.
std::vector<DWORD> MemberIds(const class kLayer& layer);
