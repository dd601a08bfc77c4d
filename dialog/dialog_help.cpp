// SPDX-License-Identifier: MIT
// The dialog's icon and its About box.
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "dialog/dialog_widgets.h"
#include "dialog/dialog_window.h"

// The resources live in a static library; they must be registered by name before use.
static void RegisterDialogResources() {
  Q_INIT_RESOURCE(lumodb);
}

namespace lumodb::dialog {
namespace {

// The sizes of the picture of the icon that windows and the dialog ask for.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

QIcon ApplicationIcon() {
  RegisterDialogResources();
  QSvgRenderer renderer(QStringLiteral(":/lumodb/lumodb.svg"));
  QIcon icon;
  for (int size : kIconSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

void MainDialog::ShowAboutBox() {
  AboutBox about(this);
  about.exec();
}

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
  const DialogUnits du(fontMetrics());
  setWindowTitle(Text(kAboutTitle));
  auto* line = new QLabel(Text(kAboutLine), this);
  line->setAlignment(Qt::AlignCenter);
  auto* ok = new QPushButton(Text("&OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  ok->setMinimumWidth(du.X(50));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(du.X(8), du.Y(10), du.X(8), du.Y(8));
  page->addWidget(line);
  page->addStretch();
  page->addLayout(buttons);
  setMinimumSize(du.X(217), du.Y(111));
}

}  // namespace lumodb::dialog
