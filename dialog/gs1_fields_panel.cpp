// SPDX-License-Identifier: MIT
#include "dialog/gs1_fields_panel.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialog/dialog_widgets.h"

namespace lumodb::dialog {
namespace {

constexpr int kAiColumn = 0;
constexpr int kFieldColumn = 1;
// Rows shown without scrolling; a symbol seldom holds more AIs.
constexpr int kVisibleRows = 4;

QString CellText(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item ? item->text().trimmed() : QString();
}

}  // namespace

Gs1FieldsPanel::Gs1FieldsPanel(QWidget* parent)
    : QGroupBox(Text("GS1 fields (AI \u2192 field)"), parent) {
  setObjectName(QStringLiteral("gs1Fields"));
  table_ = new QTableWidget(0, 2, this);
  table_->setObjectName(QStringLiteral("gs1FieldsTable"));
  table_->setHorizontalHeaderLabels({Text("AI"), Text("Field (number or name)")});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();
  // The table's own corner button, which selects every row, says so like every other control.
  if (auto* corner = table_->findChild<QAbstractButton*>()) {
    corner->setToolTip(Text("Select every row of the GS1 fields."));
  }
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  KeepOneEmptyRow();
  const DialogUnits du(fontMetrics());
  table_->setColumnWidth(kAiColumn, du.X(30));
  table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                           kVisibleRows * table_->verticalHeader()->defaultSectionSize() + 4);
  connect(table_, &QTableWidget::itemChanged, this, [this] {
    KeepOneEmptyRow();
    emit changed();
  });
}

std::vector<AiFieldRow> Gs1FieldsPanel::Rows() const {
  std::vector<AiFieldRow> rows;
  for (int row = 0; row < table_->rowCount(); ++row) {
    const QString ai = CellText(*table_, row, kAiColumn);
    const QString field = CellText(*table_, row, kFieldColumn);
    if (ai.isEmpty() && field.isEmpty()) continue;
    rows.push_back({ai.toStdString(), field.toStdString()});
  }
  return rows;
}

void Gs1FieldsPanel::SetRows(const std::vector<AiFieldRow>& rows) {
  {
    const QSignalBlocker quiet(table_);
    table_->setRowCount(0);
    for (const AiFieldRow& row : rows) {
      const int at = table_->rowCount();
      table_->insertRow(at);
      table_->setItem(at, kAiColumn, new QTableWidgetItem(QString::fromStdString(row.ai)));
      table_->setItem(at, kFieldColumn, new QTableWidgetItem(QString::fromStdString(row.field)));
    }
    KeepOneEmptyRow();
  }
  emit changed();
}

void Gs1FieldsPanel::SetFieldChoices(const QStringList& choices) {
  table_->horizontalHeaderItem(kFieldColumn)
      ->setToolTip(choices.isEmpty() ? Text("A field number, counted from 1.")
                                     : Text("A field number or a name of the first row: ") +
                                           choices.join(QStringLiteral(", ")));
}

void Gs1FieldsPanel::KeepOneEmptyRow() {
  const QSignalBlocker quiet(table_);
  const int last = table_->rowCount() - 1;
  const bool lastEmpty = last >= 0 && CellText(*table_, last, kAiColumn).isEmpty() &&
                         CellText(*table_, last, kFieldColumn).isEmpty();
  if (!lastEmpty) table_->insertRow(table_->rowCount());
}

}  // namespace lumodb::dialog
