#include "platform/settings/ini_file.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/files/paths.hpp"
#include "platform/files/record_file.hpp"

namespace platform {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> section_name(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return trim(line.substr(1));
  return trim(line.substr(1, close - 1));
}

struct Entry {
  std::string_view key;
  std::string_view value;
};

// The key and raw value of a "key=value" line; nothing for comments and lines without "=".
std::optional<Entry> entry_of(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Entry{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

std::string value_as_read(std::string_view raw) {
  if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front()) {
    raw = raw.substr(1, raw.size() - 2);
  }
  if (raw.size() > kIniValueLimit) raw = raw.substr(0, kIniValueLimit);
  return std::string(raw);
}

}  // namespace

IniFile::IniFile(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t nl = bytes.find('\n');
    Line line;
    if (nl == std::string_view::npos) {
      line.text = std::string(bytes);
      bytes = {};
      // A last line without its end still drops one CR, as every reader does.
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.end = "\r";
      }
    } else {
      line.text = std::string(bytes.substr(0, nl));
      line.end = "\n";
      bytes.remove_prefix(nl + 1);
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.end = "\r\n";
      }
    }
    lines_.push_back(std::move(line));
  }
}

std::optional<IniFile::Found> IniFile::find(std::string_view section, std::string_view key) const {
  const std::string_view want_section = trim(section);
  const std::string_view want_key = trim(key);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = section_name(lines_[i].text);
    if (!name || !same_nocase(*name, want_section)) continue;
    Found found;
    found.section = i;
    found.after = i + 1;
    for (std::size_t j = i + 1; j < lines_.size() && !section_name(lines_[j].text); ++j) {
      const auto entry = entry_of(lines_[j].text);
      if (!entry) continue;
      found.after = j + 1;
      if (!found.key && same_nocase(entry->key, want_key)) found.key = j;
    }
    return found;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
  const auto found = find(section, key);
  if (!found || !found->key) return std::nullopt;
  return value_as_read(entry_of(lines_[*found->key].text)->value);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string text = std::string(trim(key)) + "=" + std::string(value);
  const auto found = find(section, key);
  if (found && found->key) {
    lines_[*found->key].text = text;
    if (lines_[*found->key].end.empty()) lines_[*found->key].end = "\n";
    return;
  }
  std::size_t at = lines_.size();
  std::vector<Line> added;
  if (found) {
    at = found->after;
  } else {
    std::string header(1, '[');
    header.append(trim(section)).push_back(']');
    added.push_back(Line{std::move(header), "\n"});
  }
  added.push_back(Line{text, "\n"});
  if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = "\n";
  if (at > 0 && lines_[at - 1].end == "\r") lines_[at - 1].end = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

std::string IniFile::bytes() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.end;
  }
  return out;
}

IniLoad load_ini_file(const std::string& path, Trust trust) {
  IniLoad result;
  if (path.empty()) return result;
  // Opened before it is looked at: a pipe planted under the name is refused
  // at once, never waited on.
  const FileText text = read_file(path, trust);
  if (!text) {
    if (text.number == kUntrustedFile) result.error = text.error;
    else if (text.number != ENOENT && text.number != ENOTDIR)
      result.error = "cannot read " + path + ":" + error_reason(text.number);
    return result;
  }
  result.file = IniFile(text.bytes);
  return result;
}

std::string ini_string(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view fallback) {
  const IniLoad load = load_ini_file(path);
  if (!load.file) return std::string(fallback);
  return load.file->get(section, key).value_or(std::string(fallback));
}

long long ini_int(const std::string& path, std::string_view section, std::string_view key, long long fallback) {
  const IniLoad load = load_ini_file(path);
  if (!load.file) return fallback;
  const auto value = load.file->get(section, key);
  if (!value) return fallback;
  std::size_t i = 0;
  bool negative = false;
  if (i < value->size() && ((*value)[i] == '-' || (*value)[i] == '+')) negative = (*value)[i++] == '-';
  if (i >= value->size() || !std::isdigit(static_cast<unsigned char>((*value)[i]))) return fallback;
  long long n = 0;
  for (; i < value->size() && std::isdigit(static_cast<unsigned char>((*value)[i])); ++i) {
    if (n > (1LL << 40)) return fallback;  // far past any setting this system keeps
    n = n * 10 + ((*value)[i] - '0');
  }
  return negative ? -n : n;
}

FileResult write_ini_string(const std::string& path, std::string_view section, std::string_view key,
                             std::string_view value) {
  IniLoad load = load_ini_file(path);
  if (!load.error.empty()) return FileResult{false, load.error};
  IniFile file = load.file ? std::move(*load.file) : IniFile();
  file.set(section, key, value);
  return write_file_safely(path, file.bytes());
}

}  // namespace platform
