#pragma once
// Tab and Shift+Tab through a dialog whose controls stand on the pages of a
// tab control. The controls follow one fixed order that runs from page to
// page: the page of the control reached comes to the front. Passed over are
// controls that are disabled (a disabled page disables its controls),
// hidden on their page, or options of a group in which another one is
// chosen (the arrow keys move within a group).

#include <QTabWidget>
#include <QWidget>

#include <vector>

namespace fedialogs {

class PagedFocusOrder {
 public:
  PagedFocusOrder() = default;
  PagedFocusOrder(QTabWidget* tabs, std::vector<QWidget*> order) : tabs_(tabs), order_(std::move(order)) {}

  // Moves the focus to the next (or, backwards, the previous) control that
  // can take it. False when the control with the focus is not in the order,
  // or is no longer shown (its page is being put away), so that the
  // dialog's own order applies.
  bool Move(bool forward) const;

 private:
  [[nodiscard]] int PageOf(const QWidget* w) const;
  [[nodiscard]] bool Reachable(QWidget* w) const;

  QTabWidget* tabs_ = nullptr;
  std::vector<QWidget*> order_;
};

}  // namespace fedialogs
