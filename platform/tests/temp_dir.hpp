#pragma once
// A fresh folder for one test, removed with everything in it afterwards, and
// a current folder for a part of a test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "kurvo-test-XXXXXX").string();
    char* made = ::mkdtemp(templ.data());
    path_ = made != nullptr ? std::string(made) + "/" : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending with "/".
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string file(const std::string& name) const { return path_ + name; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary);
    out << bytes;
  }
  [[nodiscard]] std::string read(const std::string& name) const { return read_file(file(name)); }

  static std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  [[nodiscard]] bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

  // Exchanges what two names in the folder name (files or folders), as
  // another user of a shared folder may at any moment.
  void swap(const std::string& a, const std::string& b) const {
    std::filesystem::rename(file(a), file(a + ".swapping"));
    std::filesystem::rename(file(b), file(a));
    std::filesystem::rename(file(a + ".swapping"), file(b));
  }

  // Every file of a folder by name, with its bytes.
  static std::map<std::string, std::string> files_in(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.is_regular_file()) files[e.path().filename().string()] = read_file(e.path().string());
    return files;
  }

 private:
  std::string path_;
};

// Runs a test in another current folder and goes back afterwards.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(old_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path old_;
};

// `text` with every '@' replaced by `folder`: an expected message written
// before the run's folder is known.
inline std::string with_folder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + folder.size()))
    text.replace(at, 1, folder);
  return text;
}

}  // namespace testing_support
