// SPDX-License-Identifier: MIT
#include "dialog/entry_warnings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "dialog/import_head.h"

namespace lumodb::dialog {
namespace {

namespace fs = std::filesystem;

// The separators a person may have meant, with the choice that names each.
struct SeparatorHint {
  char separator;
  const char* choice;
  const char* plural;
};
constexpr SeparatorHint kSeparatorHints[] = {
    {';', "Semicolon", "semicolons"}, {'\t', "Tab", "tabs"}, {',', "Comma", "commas"}};

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

std::string FolderWarning(const std::string& exportPath) {
  const fs::path parent = fs::path(exportPath).parent_path();
  const std::string folder = parent.empty() ? "." : parent.string();
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    return "The export folder " + folder + " does not exist: choose the export file again.";
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "The export folder " + folder + " cannot be written to (" + std::strerror(errno) +
           "): choose another folder.";
  }
  return {};
}

// The first record is read as the run reads it: a separator inside quotes splits nothing, and a
// quoted field may run across lines.
std::string SeparatorWarning(const DialogEntries& entries) {
  ImportHead head(entries.importPath);
  if (head.FirstRecordFields(entries.inputSeparator).size() != 1) return {};
  for (const SeparatorHint& hint : kSeparatorHints) {
    if (hint.separator == entries.inputSeparator) continue;
    if (head.FirstRecordFields(hint.separator).size() < 2) continue;
    return "The first record of " + entries.importPath + " is one field holding " + hint.plural +
           ": choose " + hint.choice + " as the input separator.";
  }
  return {};
}

}  // namespace

std::vector<std::string> EntryWarnings(const DialogEntries& entries) {
  std::vector<std::string> warnings;
  const bool bothNamed = !entries.importPath.empty() && !entries.exportPath.empty();
  if (bothNamed && SameFile(entries.importPath, entries.exportPath)) {
    warnings.push_back("The export file is the import file " + entries.importPath +
                       ": choose another export file, or the import file would be lost.");
  }
  if (!entries.exportPath.empty()) {
    std::string folder = FolderWarning(entries.exportPath);
    if (!folder.empty()) warnings.push_back(std::move(folder));
  }
  if (!entries.importPath.empty()) {
    std::string separator = SeparatorWarning(entries);
    if (!separator.empty()) warnings.push_back(std::move(separator));
  }
  return warnings;
}

}  // namespace lumodb::dialog
