// SPDX-License-Identifier: MIT
// What the dialog's preview shows, worked out without widgets: the first records of the chosen
// field encoded with the Topic of the current choices, the form and font they are made for, and
// the command line that runs the same conversion.
#ifndef LUMODB_APP_PREVIEW_LOGIC_H
#define LUMODB_APP_PREVIEW_LOGIC_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/dialog_logic.h"

namespace lumodb::dialog {

// The preview shows this many records at most, read from the import file's head (ImportHead).
inline constexpr int kPreviewRecords = 8;

// One record of the preview: the field as read and what the encoder made of it, or the error
// text that the run would ask about.
struct PreviewRecord {
  int line = 0;  // counts from 1
  std::string value;
  std::string bar;    // the characters to set in the bar code font
  std::string human;  // the human-readable text
  std::string error;  // not empty: the encoder's error text, and bar and human are empty
};

struct Preview {
  // Not empty when there is nothing to show, and why ("Choose a bar code type.").
  std::string notice;
  std::vector<PreviewRecord> records;
  // Why the preview shows no (more) records, as a problem of the import file: a file that cannot
  // be read or is not text, or a record without the field asked (which ends the run there too).
  std::string stop;
  // What the chosen type and option produce, where the type's name does not say it; else empty.
  std::string form;
  // The font family to set the bar code string in ("Lumo Code 128"); for the ISBN and ISSN
  // texts, the family of the human-readable text.
  std::string fontFamily;
};

// Reads the import file's first records (its head, ImportHead) and encodes the chosen
// field of each with the Topic of the entries, the bar code string and the human-readable text
// both made whatever the check boxes say, so that the preview can draw them.
Preview BuildPreview(const DialogEntries& entries);

// The font family of a type row ("Lumo EAN"); empty when the row chooses none.
std::string TypeFontFamily(int typeRow);

// What the chosen type and option produce, where the type's name does not say it.
std::string FormText(const DialogEntries& entries);

// An argument as a POSIX shell reads it back: unchanged when it holds only characters that the
// shell leaves alone, else between single quotes.
std::string QuoteArgument(std::string_view argument);

// The command line that runs the conversion of the entries ("lumodb in.csv out.txt E13-0.BA 2 0"),
// with the options that the choices need; empty when no type and format are chosen.
std::string CommandLineText(const DialogEntries& entries);

}  // namespace lumodb::dialog

#endif  // LUMODB_APP_PREVIEW_LOGIC_H
