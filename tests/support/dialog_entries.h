// SPDX-License-Identifier: MIT
// The dialog's entries as a test chooses them: a type by the name the type list shows.
#ifndef LUMODB_TESTS_SUPPORT_DIALOG_ENTRIES_H
#define LUMODB_TESTS_SUPPORT_DIALOG_ENTRIES_H

#include <gtest/gtest.h>

#include <cstring>

#include "dialog/dialog_logic.h"
#include "encoder/registry.h"

namespace lumodb::test {

// The type list's row showing displayName; a failure and -1 when there is none.
inline int RowOf(const char* displayName) {
  const auto types = lumodb::DialogTypes();
  for (int row = 0; row < static_cast<int>(types.size()); ++row) {
    if (!std::strcmp(types[row].displayName, displayName)) return row;
  }
  ADD_FAILURE() << "no type " << displayName;
  return -1;
}

// Entries with a type and format chosen, everything else as at start.
inline dialog::DialogEntries Chosen(const char* type, int formatRow = 0) {
  dialog::DialogEntries entries;
  entries.typeRow = RowOf(type);
  entries.formatRow = formatRow;
  return entries;
}

}  // namespace lumodb::test

#endif  // LUMODB_TESTS_SUPPORT_DIALOG_ENTRIES_H
