// A fresh folder under the system's temporary folder, removed with its contents
// when the test is over.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace audiotest {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device seed;
    _path = std::filesystem::temp_directory_path() / ("chroma-audio-" + std::to_string(seed()));
    std::filesystem::create_directories(_path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

}  // namespace audiotest
