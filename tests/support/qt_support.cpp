// SPDX-License-Identifier: MIT
#include "support/qt_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace lumodb::testing {
namespace {

constexpr int kPollMilliseconds = 10;
constexpr int kTestDoubleClickMilliseconds = 50;

// One application for the whole program, on the offscreen platform whatever the desktop, unless
// LUMODB_TEST_PLATFORM names another (xcb, for the tests that need a real X server).
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const QByteArray platform = qgetenv("LUMODB_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    qunsetenv("QT_QPA_PLATFORMTHEME");  // Qt's own file dialogs, never a desktop's
    application_ = std::make_unique<QApplication>(argc_, argv_);
    // Tests click faster than people; an opened list waits this long before it takes a click.
    QApplication::setDoubleClickInterval(kTestDoubleClickMilliseconds);
  }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "test_qt";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

WhenOpen::WhenOpen(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
  timer_.setInterval(kPollMilliseconds);
  QObject::connect(&timer_, &QTimer::timeout, [this, find = std::move(find), act = std::move(act)] {
    QWidget* window = find();
    if (!window || acted_) return;
    timer_.stop();
    acted_ = true;
    act(window);
  });
  timer_.start();
}

QWidget* ModalWindow() {
  QWidget* window = QApplication::activeModalWidget();
  return window && window->isVisible() ? window : nullptr;
}

}  // namespace lumodb::testing
