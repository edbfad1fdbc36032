#pragma once
// What one entry of a backstage page's target list stands for (export as PDF, save into a folder):
// each page derives its own record from this. The list's copy of the entry owns the record.

class BackstageTarget {
public:
  virtual ~BackstageTarget() = default;
};
