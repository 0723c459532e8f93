#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"

namespace testing_support {

// A fresh temporary directory, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A headless runtime on its own data directory, with helpers to run frames.
class TestRuntime {
 public:
  explicit TestRuntime(std::uint64_t seed = 1);
  engine::Runtime& runtime() { return runtime_; }
  engine::World& world() { return runtime_.world(); }
  const std::string& dataDir() const { return dir_.path(); }
  void frames(int count, double seconds = 1.0 / 60.0);

 private:
  TempDir dir_;
  engine::Runtime runtime_;
};

}  // namespace testing_support
