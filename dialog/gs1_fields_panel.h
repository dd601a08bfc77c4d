// SPDX-License-Identifier: MIT
// The GS1 fields table beside the field box: one row per AI, the field its value comes from
// beside it. Shown for the GS1 and payment types only (a payment's rows name its fields, iban,
// amount, ..., in place of AIs); its logic lives in gs1_fields_logic.h.
#ifndef LUMODB_APP_GS1_FIELDS_PANEL_H
#define LUMODB_APP_GS1_FIELDS_PANEL_H

#include <QGroupBox>
#include <QStringList>
#include <vector>

#include "dialog/dialog_logic.h"

class QTableWidget;

namespace lumodb::dialog {

// The table always ends in an empty row, where the next AI is typed.
class Gs1FieldsPanel : public QGroupBox {
  Q_OBJECT

 public:
  explicit Gs1FieldsPanel(QWidget* parent = nullptr);

  // The rows with an AI or a field, in order.
  std::vector<AiFieldRow> Rows() const;
  void SetRows(const std::vector<AiFieldRow>& rows);
  // The first row's field choices ("2: GTIN"), offered as the field cells' tooltip.
  void SetFieldChoices(const QStringList& choices);
  // A payment type's field names, offered in the first column's editor; empty: a GS1 type's AIs.
  void SetPaymentFields(const QStringList& names);
  QTableWidget* table() const { return table_; }

 signals:
  void changed();

 private:
  void KeepOneEmptyRow();

  QTableWidget* table_ = nullptr;
  QStringList paymentFields_;
};

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_GS1_FIELDS_PANEL_H
