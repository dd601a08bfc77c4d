// SPDX-License-Identifier: MIT
// The dialog's boxes kept from one start to the next. Only the dialog reads them: the command line,
// the library and the bindings read no settings, and a run from the dialog is still fully told
// by its command line.
#ifndef LUMODB_APP_DIALOG_SETTINGS_H
#define LUMODB_APP_DIALOG_SETTINGS_H

#include <QString>

#include "dialog/dialog_logic.h"

class QSettings;

namespace lumodb::dialog {

// The entries of a first start: the design's, with the files in the person's Documents folder
// (home when there is none), so that the person sees where they are.
DialogEntries FirstStartEntries();

// The entries kept in settings, or FirstStartEntries() where nothing is kept. A type is kept by
// its name, so that a type list that grows keeps the choice.
DialogEntries LoadEntries(const QSettings& settings);
// Keeps entries, the files as absolute paths.
void SaveEntries(QSettings& settings, const DialogEntries& entries);
// Forgets what is kept.
void ClearEntries(QSettings& settings);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_DIALOG_SETTINGS_H
