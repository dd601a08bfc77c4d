// SPDX-License-Identifier: MIT
// The GS1 fields table under Qt's offscreen platform: shown for the GS1 and payment types, its
// rows reach the preview, the command line and the run.
#include "dialog/gs1_fields_panel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "dialog/dialog_window.h"
#include "dialog/preview_panel.h"
#include "support/qt_support.h"
#include "support/scratch_dir.h"
#include "ui/scripted_prompt.h"

namespace {

namespace fs = std::filesystem;
using lumodb::dialog::Gs1FieldsPanel;
using lumodb::dialog::MainDialog;

constexpr int kUpdateWaitMilliseconds = 2000;

class Gs1FieldsPanelTest : public ::testing::Test {
 public:
  Gs1FieldsPanelTest() : dialog_(&prompt_, &files_) {}

  void SetUp() override {
    dir_ = lumodb::test::MakeScratchDir("lumodb-dialog-gs1-fields");
    std::ofstream(dir_ / "products.csv", std::ios::binary)
        << "GTIN,Batch,Expiry\n09506000134352,AB1,46752\n09506000134352,AB2,2028-02-29\n";
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
  }
  void TearDown() override { fs::remove_all(dir_); }

  template <class Widget>
  Widget* Child(const char* name) {
    auto* widget = dialog_.findChild<Widget*>(QLatin1String(name));
    if (!widget) ADD_FAILURE() << "no control " << name;
    return widget;
  }
  void ChooseType(const char* name) {
    auto* types = Child<QComboBox>("typeList");
    types->setCurrentIndex(types->findText(QString::fromUtf8(name)));
    dialog_.UpdatePreview();
  }
  // Types into a cell as a person does: the table grows an empty row for the next AI.
  void Type(int row, int column, const char* text) {
    QTableWidget* table = Child<QTableWidget>("gs1FieldsTable");
    ASSERT_LT(row, table->rowCount());
    auto* item = new QTableWidgetItem(QString::fromUtf8(text));
    table->setItem(row, column, item);
  }

  lumodb::ui::ScriptedPrompt prompt_;
  lumodb::testing::ScriptedFileBrowser files_;
  MainDialog dialog_;
  fs::path dir_;
};

TEST_F(Gs1FieldsPanelTest, JoinsTheTablesFieldsInThePreviewTheCommandLineAndTheRun) {
  ChooseType("EAN-13");
  EXPECT_TRUE(Child<Gs1FieldsPanel>("gs1Fields")->isHidden());
  ChooseType("GS1 DataMatrix");
  EXPECT_FALSE(Child<Gs1FieldsPanel>("gs1Fields")->isHidden());

  lumodb::dialog::DialogEntries entries = dialog_.Entries();
  entries.importPath = (dir_ / "products.csv").string();
  entries.exportPath = (dir_ / "labels.txt").string();
  entries.firstRowNames = true;
  entries.humanReadable = true;
  dialog_.ShowEntries(entries);
  Type(0, 0, "01");
  Type(0, 1, "GTIN");
  Type(1, 0, "10");
  Type(1, 1, "2");
  Type(2, 0, "17");
  Type(2, 1, "Expiry");
  EXPECT_EQ(Child<QTableWidget>("gs1FieldsTable")->rowCount(), 4);

  auto* panel = Child<lumodb::dialog::PreviewPanel>("preview");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return panel->shown().records.size() == 2; }, kUpdateWaitMilliseconds))
      << panel->shown().notice;
  EXPECT_EQ(panel->shown().records[1].human, "(01) 09506000134352 (10) AB2 (17) 280229");
  const std::string command = Child<QLineEdit>("commandLine")->text().toStdString();
  EXPECT_NE(command.find("--ai 01=GTIN --ai 10=2 --ai 17=Expiry "), std::string::npos) << command;
  EXPECT_TRUE(command.ends_with(" GDM-0.BHA - 1")) << command;

  ASSERT_EQ(dialog_.ProcessRequest(), 2);
  const std::string written = lumodb::test::ReadFile(dir_ / "labels.txt");
  EXPECT_NE(written.find("\"(01) 09506000134352 (10) AB1 (17) 271231\""), std::string::npos);
  EXPECT_NE(written.find("\"(01) 09506000134352 (10) AB2 (17) 280229\""), std::string::npos);

  // The rows come back as they were left.
  MainDialog again(&prompt_, &files_);
  again.ShowEntries(dialog_.Entries());
  EXPECT_EQ(again.Entries().aiFields, dialog_.Entries().aiFields);
}

// For a payment type the table names the payment's fields: its first column offers them, and an
// invoice's columns make the symbol, the command line and the run; a refused record says which
// field and why.
TEST_F(Gs1FieldsPanelTest, APaymentTypeOffersItsFieldNames) {
  std::ofstream(dir_ / "invoices.csv", std::ios::binary)
      << "Payee,Account,Total\n"
         "Red Cross of Belgium,BE72 0000 0000 1616,12.50\n"
         "Red Cross of Belgium,BE73 0000 0000 1616,3\n";
  ChooseType("EPC QR (SEPA payment)");
  auto* fields = Child<Gs1FieldsPanel>("gs1Fields");
  EXPECT_FALSE(fields->isHidden());
  EXPECT_EQ(fields->title().toStdString(), "Payment fields (name \u2192 field)");
  QTableWidget* table = Child<QTableWidget>("gs1FieldsTable");
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Name");

  // The first column's editor lists the names --ai takes, in payload order.
  table->setItem(0, 0, new QTableWidgetItem);
  table->setCurrentCell(0, 0);
  table->editItem(table->item(0, 0));
  auto* names = table->findChild<QComboBox*>(QStringLiteral("paymentFieldNames"));
  ASSERT_NE(names, nullptr);
  QStringList offered;
  for (int i = 0; i < names->count(); ++i) offered << names->itemText(i);
  EXPECT_EQ(offered.join(' ').toStdString(), "bic name iban amount purpose reference text info");
  names->setCurrentText(QStringLiteral("name"));
  table->setCurrentCell(0, 1);  // leaving the cell keeps the choice
  EXPECT_EQ(table->item(0, 0)->text(), "name");

  lumodb::dialog::DialogEntries entries = dialog_.Entries();
  entries.importPath = (dir_ / "invoices.csv").string();
  entries.exportPath = (dir_ / "labels.txt").string();
  entries.firstRowNames = true;
  entries.humanReadable = false;
  dialog_.ShowEntries(entries);
  Type(0, 1, "Payee");
  Type(1, 0, "iban");
  Type(1, 1, "Account");
  Type(2, 0, "amount");
  Type(2, 1, "3");

  auto* panel = Child<lumodb::dialog::PreviewPanel>("preview");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return panel->shown().records.size() == 2; }, kUpdateWaitMilliseconds))
      << panel->shown().notice;
  EXPECT_NE(panel->shown().records[0].bar.find('\n'), std::string::npos);
  EXPECT_EQ(panel->shown().records[0].error, "");
  EXPECT_EQ(panel->shown().records[1].error, "IBAN: check digits do not match");
  const std::string command = Child<QLineEdit>("commandLine")->text().toStdString();
  EXPECT_NE(command.find("--ai name=Payee --ai iban=Account --ai amount=3 "), std::string::npos)
      << command;
  EXPECT_TRUE(command.ends_with(" EPC-0.BA - 1")) << command;

  EXPECT_EQ(dialog_.ProcessRequest(), 2);  // the refused record is asked about, and kept
  ASSERT_FALSE(prompt_.messages.empty());
  EXPECT_NE(prompt_.messages[0].text.find("line 3, "), std::string::npos);
  EXPECT_NE(prompt_.messages[0].text.find(": IBAN: check digits do not match"), std::string::npos)
      << prompt_.messages[0].text;

  // A GS1 type speaks of AIs again.
  ChooseType("GS1 DataMatrix");
  EXPECT_EQ(fields->title().toStdString(), "GS1 fields (AI \u2192 field)");
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "AI");
}

}  // namespace
