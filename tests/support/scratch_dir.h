// SPDX-License-Identifier: MIT
// Real files for tests that need them: a fresh folder for each test, and a file read back whole.
#ifndef LUMODB_TESTS_SUPPORT_SCRATCH_DIR_H
#define LUMODB_TESTS_SUPPORT_SCRATCH_DIR_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace lumodb::test {

// An empty folder named for `purpose`, the process and the running test, so that tests run side
// by side never share one. The caller removes it when the test ends.
inline std::filesystem::path MakeScratchDir(const std::string& purpose) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      (purpose + "-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The bytes of a file, or nothing if it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace lumodb::test

#endif  // LUMODB_TESTS_SUPPORT_SCRATCH_DIR_H
