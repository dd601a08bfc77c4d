// SPDX-License-Identifier: MIT
// The main dialog's layout and menu: where each control stands, the window sized to what it holds
// within the screen, and the menu bar with the commands that are not buttons.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include "dialog/dialog_widgets.h"
#include "dialog/dialog_window.h"
#include "dialog/gs1_fields_panel.h"
#include "dialog/preview_panel.h"

namespace lumodb::dialog {
namespace {

// The share of the screen the window takes at most, leaving room for its frame and a panel.
constexpr double kScreenShare = 0.92;
// The icon's place in the dialog is 20 dialog units square.
constexpr int kIconUnits = 20;

QLabel* Label(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(Text(text), parent);
  if (buddy) label->setBuddy(buddy);
  return label;
}

// A label with its button at the right end of the same column.
QHBoxLayout* LabelAndButton(QLabel* label, QPushButton* button) {
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addStretch();
  row->addWidget(button);
  return row;
}

QGroupBox* GroupOfTwo(const char* title, QWidget* first, QWidget* second, QWidget* parent) {
  auto* group = new QGroupBox(Text(title), parent);
  auto* row = new QHBoxLayout(group);
  // Tight around their one row: the height goes to the preview.
  const DialogUnits du(group->fontMetrics());
  row->setContentsMargins(du.X(4), du.Y(2), du.X(4), du.Y(2));
  row->addWidget(first);
  row->addWidget(second);
  row->addStretch();
  return group;
}

// The width of a combo box that shows the longest format description uncut.
int FormatListWidth(const QComboBox& list) {
  const QFontMetrics metrics = list.fontMetrics();
  int widest = 0;
  for (const BarcodeType& type : DialogTypes()) {
    for (const FormatOption& option : type.options) {
      widest = qMax(widest, metrics.horizontalAdvance(Text(option.description)));
    }
  }
  QStyleOptionComboBox option;
  option.initFrom(&list);
  return list.style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), &list)
      .width();
}

}  // namespace

void MainDialog::ArrangeControls() {
  const DialogUnits du(fontMetrics());
  constexpr int kLeft = 0, kRight = 1, kIcon = 2;

  auto* icon = new QLabel(this);
  icon->setPixmap(ApplicationIcon().pixmap(du.Y(kIconUnits)));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(du.X(10));
  grid->setVerticalSpacing(du.Y(2));
  grid->setColumnMinimumWidth(kLeft, du.X(125));
  grid->setColumnMinimumWidth(kRight, du.X(130));
  grid->setColumnStretch(kLeft, 1);
  grid->setColumnStretch(kRight, 1);

  grid->addWidget(Label("&Bar code type:", typeList_, this), 0, kLeft);
  grid->addWidget(Label("Use bar code font", nullptr, this), 0, kRight);
  grid->addWidget(icon, 0, kIcon, 2, 1, Qt::AlignCenter);
  grid->addWidget(typeList_, 1, kLeft);
  grid->addWidget(fontBox_, 1, kRight);

  grid->addWidget(Label("&Format option:", formatList_, this), 2, kLeft, 1, 2);
  grid->addWidget(formatList_, 3, kLeft, 1, 2);
  formatList_->setMinimumWidth(FormatListWidth(*formatList_));
  grid->setRowMinimumHeight(4, du.Y(2));

  grid->addLayout(LabelAndButton(Label("I&mport file:", importBox_, this), importBrowse_), 5,
                  kLeft);
  grid->addLayout(LabelAndButton(Label("E&xport file:", exportBox_, this), exportBrowse_), 5,
                  kRight);
  importBrowse_->setMinimumWidth(du.X(55));
  exportBrowse_->setMinimumWidth(du.X(55));
  grid->addWidget(importBox_, 6, kLeft);
  grid->addWidget(exportBox_, 6, kRight);
  grid->setRowMinimumHeight(7, du.Y(2));

  grid->addWidget(firstRowNames_, 8, kLeft);
  grid->addWidget(mailMerge_, 8, kRight);
  grid->addWidget(GroupOfTwo("Check characters", addCheck_, checkInMessage_, this), 9, kLeft);
  grid->addWidget(GroupOfTwo("Add field to export file", barCode_, humanReadable_, this), 9,
                  kRight);
  grid->setRowMinimumHeight(10, du.Y(2));

  fieldNumber_->setMinimumWidth(du.X(50));
  recordsDone_->setFixedWidth(du.X(50));
  // The labels stand beside their boxes on this row, leaving the height to the preview.
  auto* fieldRow = new QHBoxLayout;
  fieldRow->addWidget(Label("Field n&umber:", fieldNumber_, this));
  fieldRow->addWidget(fieldNumber_);
  fieldRow->addSpacing(du.X(4));
  fieldRow->addWidget(Label("Inpu&t separator:", inputSeparator_, this));
  fieldRow->addWidget(inputSeparator_);
  fieldRow->addStretch();
  grid->addLayout(fieldRow, 12, kLeft);
  auto* recordsRow = new QHBoxLayout;
  recordsRow->addStretch();
  recordsRow->addWidget(new QLabel(Text("Records done"), this));
  recordsRow->addWidget(recordsDone_);
  grid->addLayout(recordsRow, 12, kRight);
  auto* summaryRow = new QHBoxLayout;
  summaryRow->addWidget(runSummary_, 1);
  summaryRow->addWidget(details_, 0, Qt::AlignTop);
  grid->addLayout(summaryRow, 13, kLeft, 1, 2);
  grid->addWidget(gs1Fields_, 14, kLeft, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(preview_->pictureControls());
  buttons->addWidget(progress_, 1);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  buttons->addWidget(labels_);
  process_->setMinimumWidth(du.X(50));
  done_->setMinimumWidth(du.X(50));
  buttons->addWidget(process_);
  buttons->addWidget(done_);

  // One scroll area, the preview's symbols: it takes the window's spare height and gives it back
  // first, so that the entries, the warnings, the command line and the buttons stay in view.
  auto* page = new QVBoxLayout(this);
  page->setMenuBar(menuBar_);
  page->setContentsMargins(du.X(10), du.Y(2), du.X(10), du.Y(6));
  page->addLayout(grid);
  page->addSpacing(du.Y(2));
  page->addWidget(preview_, 1);
  page->addLayout(buttons);
  Refit();
}

void MainDialog::Refit() {
  const QRect room = screen()->availableGeometry();
  const QSize most = room.size() * kScreenShare;
  const QSize wanted = sizeHint().expandedTo(minimumSizeHint());
  // A height the person chose stays unless what the window holds needs more.
  const bool chosen = fittedHeight_ > 0 && height() != fittedHeight_;
  const int height =
      std::min(chosen ? std::max(this->height(), wanted.height()) : wanted.height(), most.height());
  const int width = std::min(std::max(this->width(), wanted.width()), most.width());
  resize(width, height);
  fittedHeight_ = this->height();
  // A window grown past the screen's bottom moves up into it.
  if (isVisible()) {
    const QRect frame = frameGeometry();
    const int over = frame.bottom() - room.bottom();
    if (over > 0) move(x(), std::max(room.top(), y() - over));
  }
}

void MainDialog::BuildMenu() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("menuBar"));
  // No mnemonics on the menus: every letter already leads to a box or a button.
  QMenu* file = menuBar_->addMenu(Text("File"));
  file->addAction(copyCommand_);
  file->addAction(saveSymbol_);
  file->addAction(copySymbol_);
  file->addSeparator();
  file->addAction(reset_);
  file->addSeparator();
  file->addAction(quit_);
  QMenu* help = menuBar_->addMenu(Text("Help"));
  help->addAction(help_);
  help->addAction(about_);
}

void MainDialog::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(reset_);
  menu.addSeparator();
  menu.addAction(help_);
  menu.addAction(about_);
  menu.exec(event->globalPos());
}

}  // namespace lumodb::dialog
