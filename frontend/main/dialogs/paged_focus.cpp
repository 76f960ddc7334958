#include "frontend/main/dialogs/paged_focus.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>

namespace fedialogs {

int PagedFocusOrder::PageOf(const QWidget* w) const {
  for (int page = 0; page < tabs_->count(); ++page)
    if (tabs_->widget(page)->isAncestorOf(w)) return page;
  return -1;
}

bool PagedFocusOrder::Reachable(QWidget* w) const {
  if (!w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) == 0) return false;
  const int page = PageOf(w);
  if (!(page >= 0 ? w->isVisibleTo(tabs_->widget(page)) : w->isVisible())) return false;
  if (const auto* option = qobject_cast<QRadioButton*>(w)) {
    const QButtonGroup* group = option->group();
    if (group != nullptr && group->exclusive() && group->checkedButton() != nullptr &&
        group->checkedButton() != option)
      return false;
  }
  return true;
}

bool PagedFocusOrder::Move(bool forward) const {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || tabs_ == nullptr) return false;
  // The page of the control with the focus is going: the tab control is
  // bringing another page to the front and puts the focus on it itself. A
  // page chosen here on the way would stay shown under the one chosen.
  if (!focus->isVisible()) return false;
  const auto n = static_cast<int>(order_.size());
  int at = -1;
  for (int i = 0; i < n && at < 0; ++i)
    if (order_[static_cast<std::size_t>(i)] == focus || order_[static_cast<std::size_t>(i)]->isAncestorOf(focus)) at = i;
  if (at < 0) return false;
  for (int step = 1; step < n; ++step) {
    QWidget* next = order_[static_cast<std::size_t>((at + (forward ? step : n - step)) % n)];
    if (!Reachable(next)) continue;
    const int page = PageOf(next);
    if (page >= 0) tabs_->setCurrentIndex(page);
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return true;  // nothing else can take the focus: it stays
}

}  // namespace fedialogs
