// A throw-away content root for frame tests: write files, point the resource loader at it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/res/resources.h"
#include "engine/ui/sprites.h"

namespace curio::testing {

// Makes a fresh temporary directory the resource root for as long as the object lives, then
// restores the old root and deletes the directory. Objects should be nested, since each one puts
// back the root it found.
class ContentDir {
 public:
  ContentDir() {
    static int serial = 0;
    // The process id separates test programs running at once, the serial separates objects within
    // one program.
    dir_ = std::filesystem::temp_directory_path() /
           ("curio_frame_content_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    old_root_ = engine::Resources::root();
    engine::Resources::set_root(dir_.string());
    // Sprites kept from the previous root would otherwise hide the files written here.
    engine::Sprites::clear();
  }
  ~ContentDir() {
    engine::Resources::set_root(old_root_);
    engine::Sprites::clear();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  ContentDir(const ContentDir&) = delete;
  ContentDir& operator=(const ContentDir&) = delete;

  void write(std::string_view file, std::string_view text) const {
    const auto p = dir_ / std::filesystem::path(std::string(file));
    // An ofstream does not create missing folders, and names such as "ui/Items/CheckItem.json"
    // need them.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void remove(std::string_view file) const {
    std::filesystem::remove(dir_ / std::filesystem::path(std::string(file)));
  }

 private:
  std::filesystem::path dir_;
  std::string old_root_;
};

}  // namespace curio::testing
