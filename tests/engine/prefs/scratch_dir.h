// A fresh directory per test under the system temp dir, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace curio_test {

class ScratchDir {
 public:
  ScratchDir() {
    // Null outside a running test; the name then rests on the process id alone.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "curio-prefs-" + std::to_string(::getpid());
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    // Parameterized tests have slashes in their names, which would nest directories.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears what an earlier run with the same process id left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The error_code overload reports a failure without throwing, as a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace curio_test
