// SPDX-License-Identifier: MIT
#include "dialog/gs1_fields_panel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog/dialog_widgets.h"

namespace lumodb::dialog {
namespace {

constexpr int kAiColumn = 0;
constexpr int kFieldColumn = 1;
// The first column's width in dialog units, and the room beside a name in its cell or list.
constexpr int kAiColumnUnits = 30;
constexpr int kCellPaddingUnits = 12;
// Rows shown without scrolling; a symbol seldom holds more AIs.
constexpr int kVisibleRows = 4;

QString CellText(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item ? item->text().trimmed() : QString();
}

// The first column's editor: for a payment type a box that lists the payment's field names (and
// still takes typing), else the plain line editor an AI is typed into.
class FieldNameDelegate : public QStyledItemDelegate {
 public:
  explicit FieldNameDelegate(const QStringList* names, QObject* parent)
      : QStyledItemDelegate(parent), names_(names) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    if (names_->isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("paymentFieldNames"));
    box->setEditable(true);
    box->addItems(*names_);
    // The list shows whole names even where the column is narrower.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 2 * box->view()->frameWidth() +
                                 box->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      box->setCurrentText(index.data().toString());
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      model->setData(index, box->currentText().trimmed());
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  const QStringList* names_;
};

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
  table_->setItemDelegateForColumn(kAiColumn, new FieldNameDelegate(&paymentFields_, table_));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  KeepOneEmptyRow();
  const DialogUnits du(fontMetrics());
  table_->setColumnWidth(kAiColumn, du.X(kAiColumnUnits));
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

void Gs1FieldsPanel::SetPaymentFields(const QStringList& names) {
  if (names == paymentFields_) return;
  paymentFields_ = names;
  const bool payment = !names.isEmpty();
  setTitle(payment ? Text("Payment fields (name \u2192 field)")
                   : Text("GS1 fields (AI \u2192 field)"));
  QTableWidgetItem* header = table_->horizontalHeaderItem(kAiColumn);
  header->setText(payment ? Text("Name") : Text("AI"));
  header->setToolTip(payment ? Text("A field of the payment: ") + names.join(QStringLiteral(", "))
                             : QString());
  // A payment's names are longer than any AI: the column fits the longest.
  const DialogUnits du(fontMetrics());
  int width = du.X(kAiColumnUnits);
  for (const QString& name : names) {
    width = std::max(width, fontMetrics().horizontalAdvance(name) + du.X(kCellPaddingUnits));
  }
  table_->setColumnWidth(kAiColumn, width);
}

void Gs1FieldsPanel::KeepOneEmptyRow() {
  const QSignalBlocker quiet(table_);
  const int last = table_->rowCount() - 1;
  const bool lastEmpty = last >= 0 && CellText(*table_, last, kAiColumn).isEmpty() &&
                         CellText(*table_, last, kFieldColumn).isEmpty();
  if (!lastEmpty) table_->insertRow(table_->rowCount());
}

}  // namespace lumodb::dialog
