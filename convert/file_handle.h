// SPDX-License-Identifier: MIT
// An open C stream that closes itself, for the run and for the readers beside it.
#ifndef LUMODB_CONVERT_FILE_HANDLE_H
#define LUMODB_CONVERT_FILE_HANDLE_H

#include <cstdio>
#include <memory>

namespace lumodb {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace lumodb

#endif  // LUMODB_CONVERT_FILE_HANDLE_H
