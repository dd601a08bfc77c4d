// SPDX-License-Identifier: MIT
// The main dialog's way to printed labels: lumodb-labels run on the export file as a child process
// while the dialog goes on, its progress and Cancel, its warnings or failure, then the PDF opened.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>

#include "dialog/dialog_widgets.h"
#include "dialog/dialog_window.h"
#include "dialog/labels_logic.h"

namespace lumodb::dialog {
namespace {

constexpr char kLabelsProgressText[] = "Printing the labels through LibreOffice\u2026";
// The label command ends LibreOffice within its own limit of 20 s when stopped.
constexpr int kLabelsStopMilliseconds = 30000;

QString CommandBesideProgram() {
  const QString programDir = QCoreApplication::applicationDirPath();
  // Installed beside the program; in the build tree the command is written to labels/.
  for (const QString& folder : {programDir, programDir + QStringLiteral("/../labels")}) {
    const QFileInfo command(QDir(folder).filePath(Text(kLabelsCommand)));
    if (command.isFile() && command.isExecutable()) return command.absoluteFilePath();
  }
  return QStandardPaths::findExecutable(Text(kLabelsCommand));
}

}  // namespace

LabelsTools FindLabelsTools() {
  LabelsTools tools;
  tools.command = CommandBesideProgram();
  tools.office = QStandardPaths::findExecutable(Text(kOfficeCommand));
  tools.open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  return tools;
}

void MainDialog::SetLabelsTools(LabelsTools tools) {
  labelsTools_ = std::move(tools);
  UpdateLabelsButton();
}

void MainDialog::UpdateLabelsButton() {
  labels_->setVisible(!labelsTools_.command.isEmpty() && !labelsTools_.office.isEmpty());
  const QFileInfo exportFile(exportBox_->text());
  ExportState state;
  state.holdsData = exportFile.isFile() && exportFile.size() > 0;
  state.lastRunWroteIt = lastRun_ && QFileInfo(lastRun_->exportPath).absoluteFilePath() ==
                                         exportFile.absoluteFilePath();
  state.lastRunFinished = state.lastRunWroteIt && lastRun_->finished;
  labels_->setEnabled(!running_ && !labelsProcess_ && LabelsReady(state));
}

void MainDialog::PrintLabels() {
  if (running_ || labelsProcess_ || labelsTools_.command.isEmpty()) return;
  const DialogEntries entries = Entries();
  if (const char* problem = LabelsProblem(entries)) {
    prompt_->Notice(problem);
    return;
  }
  const QFileInfo proposed(QFile::decodeName(ProposedPdfPath(entries.exportPath).c_str()));
  ui::BrowseRequest request;
  request.title = Text(kLabelsBrowseTitle);
  request.nameFilters = {QStringLiteral("PDF files (*.pdf)")};
  request.folder = proposed.absolutePath();
  request.fileName = proposed.fileName();
  const std::optional<QString> pdf = files_->SaveFile(request);
  if (!pdf) return;
  if (QFileInfo::exists(*pdf)) {
    const std::string question =
        "The file " + FileSystemPath(*pdf) + " exists. Replace it with the labels?";
    if (prompt_->Ask(question.c_str()) != ui::Answer::kOk) return;
  }
  labelsPdf_ = *pdf;
  labelsStopped_ = false;
  QStringList arguments;
  for (const std::string& argument : LabelsArguments(entries, FileSystemPath(*pdf))) {
    arguments << QFile::decodeName(argument.c_str());
  }
  labelsProcess_ = new QProcess(this);
  labelsProcess_->setProgram(labelsTools_.command);
  labelsProcess_->setArguments(arguments);
  labelsProcess_->setStandardOutputFile(QProcess::nullDevice());
  connect(labelsProcess_, &QProcess::finished, this,
          [this](int exitCode, QProcess::ExitStatus status) {
            FinishLabels(exitCode, status == QProcess::CrashExit);
          });
  connect(labelsProcess_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) FinishLabels(-1, false);
  });

  labelsProgress_ = new QProgressDialog(Text(kLabelsProgressText), Text("Cancel"), 0, 0, this);
  labelsProgress_->setObjectName(QStringLiteral("labelsProgress"));
  labelsProgress_->setWindowTitle(Text(kLabelsBrowseTitle));
  labelsProgress_->setWindowModality(Qt::WindowModal);
  labelsProgress_->setMinimumDuration(0);
  labelsProgress_->setAutoClose(false);
  labelsProgress_->setAutoReset(false);
  connect(labelsProgress_, &QProgressDialog::canceled, this, [this] {
    if (!labelsProcess_) return;
    labelsStopped_ = true;
    labelsProcess_->terminate();  // the command ends LibreOffice and writes nothing
  });
  labelsProgress_->show();
  // The summary line now speaks of the labels; the run's details went with the run's summary.
  ShowSummary(Text(kLabelsProgressText));
  details_->hide();
  labelsProcess_->start();
  UpdateLabelsButton();
}

void MainDialog::FinishLabels(int exitStatus, bool stopped) {
  if (!labelsProcess_) return;
  QProcess* process = labelsProcess_;
  labelsProcess_ = nullptr;
  const QByteArray errorOutput = process->error() == QProcess::FailedToStart
                                     ? (Text("cannot start ") + process->program() +
                                        QStringLiteral(": ") + process->errorString())
                                           .toLocal8Bit()
                                     : process->readAllStandardError();
  process->deleteLater();
  labelsProgress_->hide();
  labelsProgress_->deleteLater();
  labelsProgress_ = nullptr;
  UpdateLabelsButton();

  const std::string pdf = FileSystemPath(labelsPdf_);
  const LabelsOutcome outcome =
      ReadLabelsOutcome(exitStatus, stopped || labelsStopped_,
                        std::string_view(errorOutput.constData(), errorOutput.size()), pdf,
                        QFileInfo(labelsPdf_).isFile());
  QString summary = QString::fromLocal8Bit(outcome.summary);
  for (const std::string& message : outcome.messages) {
    summary += QLatin1Char('\n') + QString::fromLocal8Bit(message);
  }
  ShowSummary(summary);
  if (!labelsStopped_ && (!outcome.written || !outcome.messages.empty())) {
    prompt_->Notice(summary.toLocal8Bit().constData());
  }
  if (outcome.written && labelsTools_.open) labelsTools_.open(QUrl::fromLocalFile(labelsPdf_));
}

void MainDialog::StopLabels() {
  if (!labelsProcess_) return;
  labelsStopped_ = true;
  labelsProcess_->terminate();
  if (!labelsProcess_->waitForFinished(kLabelsStopMilliseconds)) labelsProcess_->kill();
}

}  // namespace lumodb::dialog
