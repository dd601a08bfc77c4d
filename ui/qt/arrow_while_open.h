// SPDX-License-Identifier: MIT
// A run shows the wait cursor over every window; a box that asks something shows the arrow for as
// long as it is open.
#ifndef LUMODB_UI_QT_ARROW_WHILE_OPEN_H
#define LUMODB_UI_QT_ARROW_WHILE_OPEN_H

#include <QGuiApplication>

namespace lumodb::ui {

class ArrowWhileOpen {
 public:
  ArrowWhileOpen() : active_(QGuiApplication::overrideCursor() != nullptr) {
    if (active_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~ArrowWhileOpen() {
    if (active_) QGuiApplication::restoreOverrideCursor();
  }
  ArrowWhileOpen(const ArrowWhileOpen&) = delete;
  ArrowWhileOpen& operator=(const ArrowWhileOpen&) = delete;

 private:
  bool active_;
};

}  // namespace lumodb::ui

#endif  // LUMODB_UI_QT_ARROW_WHILE_OPEN_H
