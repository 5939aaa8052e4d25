// Files for tests, benchmarks and fuzz targets: a temporary current folder, whole-file
// reads and writes, and the committed assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh temporary folder, made the current directory for the object's lifetime.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// A file of assets/, such as the committed MYFONT.DAT.
std::string AssetPath(const char* name);
// The whole file; empty when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Copies assets/MYFONT.DAT into the current directory.
void CopyFontHere();
