/*
 * Gives a test its own current folder and moves whole files in and out of it as bytes. Setup and
 * cleanup abort on failure, so no test runs in the wrong folder.
 */
#include "support/files.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

ScopedTempDir::ScopedTempDir() {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/kalvora-test-XXXXXX";
  const char* made = ::mkdtemp(pattern);
  if (!made) std::abort();
  path_ = made;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) std::abort();
  previous_ = cwd;
  if (::chdir(path_.c_str()) != 0) std::abort();
}

ScopedTempDir::~ScopedTempDir() {
  // Goes back first, so the process is not standing in the folder being deleted.
  if (::chdir(previous_.c_str()) != 0) std::abort();
  // Tests may leave read-only files and folders behind them.
  const std::string command = "chmod -R u+rwx '" + path_ + "' && rm -rf '" + path_ + "'";
  if (std::system(command.c_str()) != 0) std::abort();
}

std::string AssetPath(const char* name) { return std::string(KALVORA_ASSETS_DIR) + "/" + name; }

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void CopyFontHere() { WriteFileBytes("MYFONT.DAT", ReadFileBytes(AssetPath("MYFONT.DAT"))); }
