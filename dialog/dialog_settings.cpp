// SPDX-License-Identifier: MIT
#include "dialog/dialog_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstring>

#include "dialog/gs1_fields_logic.h"

namespace lumodb::dialog {
namespace {

// The group that holds the boxes, so that the file may keep other things beside them.
constexpr char kGroup[] = "entries";

QString Folder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::string Path(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString Absolute(const std::string& path) {
  return path.empty() ? QString() : QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath();
}

int TypeRowNamed(const QString& name) {
  const auto types = DialogTypes();
  for (int row = 0; row < static_cast<int>(types.size()); ++row) {
    if (name == QString::fromUtf8(types[row].displayName)) return row;
  }
  return -1;
}

}  // namespace

DialogEntries FirstStartEntries() {
  DialogEntries entries;
  const QDir folder(Folder());
  entries.importPath = Path(folder.filePath(QFile::decodeName(entries.importPath.c_str())));
  entries.exportPath = Path(folder.filePath(QFile::decodeName(entries.exportPath.c_str())));
  return entries;
}

DialogEntries LoadEntries(const QSettings& settings) {
  DialogEntries entries = FirstStartEntries();
  const auto value = [&settings](const char* key) {
    return settings.value(QStringLiteral("%1/%2").arg(QLatin1String(kGroup), QLatin1String(key)));
  };
  const auto flag = [&value](const char* key, bool& to) {
    const QVariant kept = value(key);
    if (kept.isValid()) to = kept.toBool();
  };
  entries.typeRow = TypeRowNamed(value("type").toString());
  if (entries.typeRow >= 0) {
    const int format = value("format").toInt();
    const int formats = static_cast<int>(DialogTypes()[entries.typeRow].options.size());
    entries.formatRow = format >= 0 && format < formats ? format : 0;
  }
  if (value("import").isValid()) entries.importPath = Path(value("import").toString());
  if (value("export").isValid()) entries.exportPath = Path(value("export").toString());
  if (value("field").isValid()) entries.fieldNumber = value("field").toString().toStdString();
  entries.aiFields = ReadAiFieldRowsText(value("gs1Fields").toString().toStdString());
  const QString separator = value("separator").toString();
  if (separator.size() == 1 && std::strchr(",;\t", separator[0].toLatin1())) {
    entries.inputSeparator = separator[0].toLatin1();
  }
  flag("firstRowNames", entries.firstRowNames);
  flag("mailMerge", entries.mailMerge);
  flag("addCheck", entries.addCheck);
  flag("checkInMessage", entries.checkInMessage);
  flag("barCode", entries.barCode);
  flag("humanReadable", entries.humanReadable);
  return entries;
}

void SaveEntries(QSettings& settings, const DialogEntries& entries) {
  settings.beginGroup(QLatin1String(kGroup));
  const BarcodeType* type = ChosenType(entries.typeRow);
  settings.setValue("type", type ? QString::fromUtf8(type->displayName) : QString());
  settings.setValue("format", entries.formatRow);
  settings.setValue("import", Absolute(entries.importPath));
  settings.setValue("export", Absolute(entries.exportPath));
  settings.setValue("field", QString::fromStdString(entries.fieldNumber));
  settings.setValue("gs1Fields", QString::fromStdString(AiFieldRowsText(entries.aiFields)));
  settings.setValue("separator", QString(QLatin1Char(entries.inputSeparator)));
  settings.setValue("firstRowNames", entries.firstRowNames);
  settings.setValue("mailMerge", entries.mailMerge);
  settings.setValue("addCheck", entries.addCheck);
  settings.setValue("checkInMessage", entries.checkInMessage);
  settings.setValue("barCode", entries.barCode);
  settings.setValue("humanReadable", entries.humanReadable);
  settings.endGroup();
  settings.sync();
}

void ClearEntries(QSettings& settings) {
  settings.remove(QLatin1String(kGroup));
  settings.sync();
}

}  // namespace lumodb::dialog
