// SPDX-License-Identifier: MIT
// What the widget tests share: the application under Qt's offscreen platform, a way to act on a
// window that the code under test opens and waits in, and a scripted file browser.
#ifndef LUMODB_TESTS_SUPPORT_QT_SUPPORT_H
#define LUMODB_TESTS_SUPPORT_QT_SUPPORT_H

#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/qt/file_browser.h"

namespace lumodb::testing {

// Polls for a window (a modal dialog, a menu) and acts on it once, from inside the event loop
// that the code under test runs while the window is open.
class WhenOpen {
 public:
  WhenOpen(std::function<QWidget*()> find, std::function<void(QWidget*)> act);
  bool acted() const { return acted_; }

 private:
  QTimer timer_;
  bool acted_ = false;
};

// The modal window that is open now, if any.
QWidget* ModalWindow();

// Answers each browse from a script (a path, or nothing for Cancel) and records what it was asked.
class ScriptedFileBrowser : public ui::FileBrowser {
 public:
  struct Request {
    bool save;
    ui::BrowseRequest browse;
  };

  std::optional<QString> OpenFile(const ui::BrowseRequest& request) override {
    return Answer(false, request);
  }
  std::optional<QString> SaveFile(const ui::BrowseRequest& request) override {
    return Answer(true, request);
  }

  std::deque<std::optional<QString>> answers;
  std::vector<Request> requests;

 private:
  std::optional<QString> Answer(bool save, const ui::BrowseRequest& request) {
    requests.push_back({save, request});
    if (answers.empty()) return std::nullopt;
    // The text is taken out as a plain QString: copying the optional itself makes GCC warn of
    // a maybe-uninitialized member.
    const bool given = answers.front().has_value();
    const QString text = given ? *answers.front() : QString();
    answers.pop_front();
    if (!given) return std::nullopt;
    return text;
  }
};

}  // namespace lumodb::testing

#endif  // LUMODB_TESTS_SUPPORT_QT_SUPPORT_H
