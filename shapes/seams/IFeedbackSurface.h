#pragma once
// Where a drawing window shows exclusive-or feedback (rubber bands, drag previews, dimension lines
// during a drag): the device context of its overlay above the cached picture of the drawing, on
// which a figure drawn twice in an exclusive-or mode disappears again.

class CDC;

class IFeedbackSurface {
public:
  virtual ~IFeedbackSurface() = default;

  virtual CDC& Qry_FeedbackDC() = 0;
};
