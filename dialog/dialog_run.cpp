// SPDX-License-Identifier: MIT
// The main dialog's run: the conversion on a worker thread while the dialog repaints, shows its
// progress and takes Cancel, Done and Escape; then Records done and the run's summary.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <cstring>
#include <thread>

#include "dialog/dialog_prompt.h"
#include "dialog/dialog_settings.h"
#include "dialog/dialog_widgets.h"
#include "dialog/dialog_window.h"
#include "dialog/preview_panel.h"
#include "dialog/run_summary.h"

namespace lumodb::dialog {
namespace {

// The run's prompt on the worker thread: every notice and question is shown by the dialog's own
// prompt on the dialog's thread, and the run waits for the answer.
// The run's overwrite question is asked with the export file named.
class WorkerPrompt : public ui::Prompt {
 public:
  WorkerPrompt(QObject* dialog, ui::Prompt& shown, const std::string& outPath)
      : dialog_(dialog), shown_(shown), overwrite_(OverwriteQuestionText(outPath)) {}
  void Notice(const char* text) override {
    QMetaObject::invokeMethod(
        dialog_, [this, text] { shown_.Notice(text); }, Qt::BlockingQueuedConnection);
  }
  ui::Answer Ask(const char* text) override {
    if (std::strcmp(text, kOverwriteQuestion) == 0) text = overwrite_.c_str();
    ui::Answer answer = ui::Answer::kCancel;
    QMetaObject::invokeMethod(
        dialog_, [this, text, &answer] { answer = shown_.Ask(text); },
        Qt::BlockingQueuedConnection);
    return answer;
  }

 private:
  QObject* dialog_;
  ui::Prompt& shown_;
  std::string overwrite_;
};

}  // namespace

int MainDialog::ProcessRequest() {
  ConvertOptions options;
  if (const char* message = PrepareOptions(Entries(), &options)) {
    prompt_->Notice(message);
    ShowSummary(QString());
    details_->hide();
    return -1;
  }
  options.progress = &MainDialog::OnProgress;
  options.progressContext = this;
  options.cancel = &cancelRequested_;
  WorkerPrompt prompt(this, *prompt_, options.outPath);
  ConvertReport report;
  bool finished = false;  // set on this thread, when the worker's last event arrives
  SetRunning(true);
  std::thread worker([&] {
    report = ConvertFile(prompt, options);
    QMetaObject::invokeMethod(this, [&finished] { finished = true; });
  });
  // Events go on (repaints, Cancel, Done, the run's questions) until the run has ended. Waiting
  // for events, unlike a nested event loop, goes on even once the application is told to quit.
  while (!finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  worker.join();
  SetRunning(false);
  SaveChangedEntries();
  ShowReport(report, options.outPath);
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    QMetaObject::invokeMethod(
        this, [this] { QDialog::reject(); }, Qt::QueuedConnection);
  }
  return static_cast<int>(std::min<std::uint64_t>(report.recordsWritten, INT_MAX));
}

void MainDialog::OnProgress(void* context, std::uint64_t bytesRead, std::uint64_t totalBytes) {
  auto* dialog = static_cast<MainDialog*>(context);
  dialog->totalBytes_.store(totalBytes, std::memory_order_relaxed);
  dialog->bytesRead_.store(bytesRead, std::memory_order_relaxed);
}

void MainDialog::ShowRunProgress() {
  const std::uint64_t total = totalBytes_.load(std::memory_order_relaxed);
  const std::uint64_t read = std::min(bytesRead_.load(std::memory_order_relaxed), total);
  if (total == 0) {
    progress_->setRange(0, 0);  // a size not known: the bar only shows that the run goes on
    return;
  }
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(static_cast<int>(read * kProgressSteps / total));
}

void MainDialog::SetRunning(bool running) {
  running_ = running;
  cancelRequested_ = false;
  bytesRead_ = 0;
  totalBytes_ = 0;
  QWidget* const entries[] = {typeList_,     formatList_,     importBrowse_,  importBox_,
                              exportBrowse_, exportBox_,      firstRowNames_, mailMerge_,
                              addCheck_,     checkInMessage_, barCode_,       humanReadable_,
                              fieldNumber_,  inputSeparator_, process_,       details_};
  if (running) {
    // The focus leaves the controls that are disabled for a read-only line, not for the next
    // button: on Done or Cancel, the Enter meant for Process would close the window or stop the
    // run.
    QWidget* focus = QApplication::focusWidget();
    focusBeforeRun_ = focus && isAncestorOf(focus) ? focus : nullptr;
    preview_->commandLine()->setFocus(Qt::OtherFocusReason);
  }
  for (QWidget* control : entries) control->setEnabled(!running);
  progress_->setValue(0);
  progress_->setVisible(running);
  cancel_->setEnabled(running);
  cancel_->setVisible(running);
  if (running) {
    ClearLastRun();
    ShowSummary(Text("Converting\u2026"));
    progressTimer_.start();
  } else {
    progressTimer_.stop();
    // Back where the person left it (Process, after a click on it), so Enter does it again.
    if (focusBeforeRun_ && focusBeforeRun_->isEnabled() && focusBeforeRun_->isVisible()) {
      focusBeforeRun_->setFocus(Qt::OtherFocusReason);
    }
    focusBeforeRun_ = nullptr;
  }
  UpdateLabelsButton();
}

void MainDialog::ShowReport(const ConvertReport& report, const std::string& outPath) {
  // A run that never started left the export file as it was, and what is known of it.
  if (report.outcome != ConvertOutcome::kStopped || report.recordsWritten > 0 || report.cancelled) {
    lastRun_ = LastRun{QFile::decodeName(outPath.c_str()),
                       report.outcome != ConvertOutcome::kStopped && report.recordsWritten > 0};
  }
  UpdateLabelsButton();
  ShowSummary(QString::fromLocal8Bit(RunSummaryText(report, outPath)));
  detailsText_ = QString::fromLocal8Bit(RunDetailsText(report, outPath));
  details_->setVisible(!detailsText_.isEmpty());
}

void MainDialog::reject() {
  if (!running_) {
    QDialog::reject();
    return;
  }
  if (AskWithButtons(*prompt_, kCancelRunQuestion, kStopRunButton, kKeepRunningButton) !=
      ui::Answer::kOk) {
    return;
  }
  cancelRequested_ = true;
  cancel_->setEnabled(false);
  closeAfterRun_ = true;
}

void MainDialog::ShowRecordsDone(int value) {
  recordsDone_->setText(QString::fromStdString(RecordsDoneText(value)));
}

void MainDialog::Process() {
  if (running_) return;
  // The busy cursor: the dialog still takes Cancel, Done and Escape during the run.
  if (waitCursor_.Enter()) QApplication::setOverrideCursor(Qt::BusyCursor);
  ShowRecordsDone(ProcessRequest());
  if (waitCursor_.Leave()) QApplication::restoreOverrideCursor();
}

}  // namespace lumodb::dialog
