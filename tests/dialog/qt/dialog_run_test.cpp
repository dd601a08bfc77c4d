// SPDX-License-Identifier: MIT
// A run from the dialog on a worker thread: progress, Cancel, the run's questions as message
// boxes on the dialog, Done and Escape during a run, and the summary afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "convert/convert_file.h"
#include "dialog/dialog_window.h"
#include "support/qt_support.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::MainDialog;
using lumodb::testing::ModalWindow;
using lumodb::testing::WhenOpen;
using lumodb::ui::Answer;

constexpr int kRecords = 200000;
constexpr int kBadRecord = 100000;  // its field is no EAN: the run asks whether to go on
constexpr int kWaitMilliseconds = 5000;

// A scripted prompt that lets a test act while a question is open, as a person would.
class HookedPrompt : public lumodb::ui::ScriptedPrompt {
 public:
  using ScriptedPrompt::ScriptedPrompt;
  Answer Ask(const char* text) override {
    if (onAsk) {
      auto hook = std::move(onAsk);  // once: the hook may ask again itself
      onAsk = nullptr;
      hook(text);
    }
    return ScriptedPrompt::Ask(text);
  }
  std::function<void(const char*)> onAsk;
};

class WorkerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lumodb::test::MakeScratchDir("lumodb-dialog-worker");
    std::ofstream in(dir_ / "big.csv", std::ios::binary);
    for (int i = 1; i <= kRecords; ++i) {
      in << i << ',' << (i == kBadRecord ? std::string("12x") : std::to_string(400000000000LL + i))
         << '\n';
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void Prepare(MainDialog& dialog, const fs::path& out) {
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("typeList"));
    types->setCurrentIndex(types->findText(QStringLiteral("EAN-13")));
    dialog.findChild<QLineEdit*>(QStringLiteral("importBox"))
        ->setText(QString::fromStdString(InPath().string()));
    dialog.findChild<QLineEdit*>(QStringLiteral("exportBox"))
        ->setText(QString::fromStdString(out.string()));
    dialog.findChild<QLineEdit*>(QStringLiteral("fieldNumber"))->setText(QStringLiteral("2"));
    dialog.findChild<QCheckBox*>(QStringLiteral("mailMerge"))->setChecked(true);
  }
  static fs::path InPath() { return dir_ / "big.csv"; }
  static std::string Text(MainDialog& dialog, const char* name) {
    if (auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name))) {
      return edit->text().toStdString();
    }
    return dialog.findChild<QLabel*>(QLatin1String(name))->text().toStdString();
  }
  static std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static fs::path dir_;
};
fs::path WorkerRunTest::dir_;

// The run's question comes up as a message box on the dialog while the dialog shows its progress;
// Cancel, pressed then, stops the run after that record, as a Cancel answer to the next question
// would: the output holds exactly the records before it.
TEST_F(WorkerRunTest, ProgressAndCancelWithAQuestionInTheMiddle) {
  MainDialog dialog;  // real message boxes
  dialog.show();
  Prepare(dialog, dir_ / "out.csv");
  struct {
    bool disabled = false, cancelShown = false, progressMoved = false;
    QString question;
    QWidget* owner = nullptr;
  } seen;
  WhenOpen question(ModalWindow, [&](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr);
    seen.question = box->text();
    seen.owner = box->parentWidget();
    seen.disabled = !dialog.findChild<QPushButton*>(QStringLiteral("process"))->isEnabled() &&
                    !dialog.findChild<QComboBox*>(QStringLiteral("typeList"))->isEnabled();
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancel"));
    seen.cancelShown = cancel->isVisible() && cancel->isEnabled();
    auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("progress"));
    // The bar follows the bytes read: about half of the file before the bad record.
    seen.progressMoved =
        QTest::qWaitFor([progress] { return progress->value() > 300 && progress->value() < 700; },
                        kWaitMilliseconds);
    cancel->click();
    box->button(QMessageBox::Ok)->click();
  });
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("process")), Qt::LeftButton);
  ASSERT_TRUE(question.acted());
  EXPECT_TRUE(seen.question.endsWith("\nContinue?")) << seen.question.toStdString();
  EXPECT_EQ(seen.owner, &dialog);
  EXPECT_TRUE(seen.disabled);
  EXPECT_TRUE(seen.cancelShown);
  EXPECT_TRUE(seen.progressMoved);

  EXPECT_FALSE(dialog.running());
  EXPECT_EQ(Text(dialog, "recordsDone"), std::to_string(kBadRecord));
  EXPECT_EQ(Text(dialog, "runSummary").rfind("Cancelled: 100000 records written to ", 0), 0u)
      << Text(dialog, "runSummary");
  EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("process"))->isEnabled());
  EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->isVisible());

  // The same records as a whole run writes, up to and with the one asked about.
  lumodb::ui::ScriptedPrompt yes;
  lumodb::ConvertOptions options;
  options.inPath = InPath().string();
  options.outPath = (dir_ / "whole.csv").string();
  options.topic = lumodb::ReadTopic("E13-0.BA");
  options.fieldNumber = 2;
  options.separator = ',';
  ASSERT_EQ(lumodb::ConvertFile(yes, options).recordsWritten, std::uint64_t{kRecords});
  std::vector<std::string> whole = Lines(dir_ / "whole.csv");
  whole.resize(kBadRecord);
  EXPECT_TRUE(Lines(dir_ / "out.csv") == whole);
}

// Done, Escape and the close box during a run ask first; OK cancels the run and closes the
// dialog once it has stopped, Cancel lets the run go on.
TEST_F(WorkerRunTest, ClosingDuringARunAsksToCancelFirst) {
  const struct {
    const char* name;
    std::function<void(MainDialog&)> close;
    Answer answer;
  } ways[] = {
      {"Done", [](MainDialog& d) { d.findChild<QPushButton*>(QStringLiteral("done"))->click(); },
       Answer::kOk},
      {"Escape", [](MainDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, Answer::kOk},
      {"close box", [](MainDialog& d) { d.close(); }, Answer::kOk},
      {"Done, then go on",
       [](MainDialog& d) { d.findChild<QPushButton*>(QStringLiteral("done"))->click(); },
       Answer::kCancel},
  };
  for (const auto& way : ways) {
    // While the encoder error is asked about, the dialog is closed: that question is answered
    // as the row says, then the encoder error OK.
    HookedPrompt prompt({way.answer, Answer::kOk});
    lumodb::testing::ScriptedFileBrowser files;
    MainDialog dialog(&prompt, &files);
    dialog.show();
    Prepare(dialog, dir_ / "out.csv");
    fs::remove(dir_ / "out.csv");
    prompt.onAsk = [&](const char*) { way.close(dialog); };
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("process")), Qt::LeftButton);
    QTest::qWait(0);  // the queued close

    ASSERT_EQ(prompt.messages.size(), 2u) << way.name;
    EXPECT_TRUE(prompt.messages[0].question) << way.name;
    EXPECT_EQ(prompt.messages[0].text, lumodb::dialog::kCancelRunQuestion) << way.name;
    const bool closes = way.answer == Answer::kOk;
    EXPECT_EQ(dialog.isVisible(), !closes) << way.name;
    EXPECT_EQ(Text(dialog, "recordsDone"), std::to_string(closes ? kBadRecord : kRecords))
        << way.name;
  }
}

// With the dialog's own boxes, the question's buttons say what they do; "Keep running" (the
// default) lets the run go on, and the overwrite question before it named the file.
TEST_F(WorkerRunTest, TheStopQuestionsButtonsSayWhatTheyDo) {
  MainDialog dialog;  // real message boxes
  dialog.show();
  const fs::path out = dir_ / "kept.csv";
  std::ofstream(out) << "old\n";
  Prepare(dialog, out);
  QString overwrite, byDefault;
  QStringList buttons;
  const auto boxAsking = [](const char* text) {
    return [text]() -> QWidget* {
      auto* box = qobject_cast<QMessageBox*>(ModalWindow());
      return box && box->text().startsWith(QString::fromUtf8(text)) ? box : nullptr;
    };
  };
  WhenOpen stop(boxAsking(lumodb::dialog::kCancelRunQuestion), [&](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    for (QAbstractButton* button : box->buttons()) buttons << button->text();
    byDefault = box->defaultButton()->text();
    box->defaultButton()->click();
  });
  WhenOpen question(boxAsking("The export file already exists:\n"), [&](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    overwrite = box->text();
    dialog.findChild<QPushButton*>(QStringLiteral("done"))->click();  // asks to stop, kept running
    box->button(QMessageBox::Ok)->click();
  });
  // The encoder error halfway is answered OK.
  WhenOpen encoderError(
      []() -> QWidget* {
        auto* box = qobject_cast<QMessageBox*>(ModalWindow());
        return box && box->text().endsWith("\nContinue?") ? box : nullptr;
      },
      [](QWidget* window) {
        qobject_cast<QMessageBox*>(window)->button(QMessageBox::Ok)->click();
      });
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("process")), Qt::LeftButton);
  ASSERT_TRUE(question.acted());
  ASSERT_TRUE(stop.acted());
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({"Keep running", "Stop the run and close"}));
  EXPECT_EQ(byDefault, "Keep running");
  EXPECT_TRUE(overwrite.endsWith("/kept.csv\nOverwrite it?")) << overwrite.toStdString();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Text(dialog, "recordsDone"), std::to_string(kRecords));
}

}  // namespace
