/*
 * Keeps run bodies on disk as numbered files and hands them back oldest first. files_ mirrors the
 * folder in ascending number order: the constructor fills it from disk, keep() appends at the
 * back, and oldest() and dropOldest() work at the front. oldest() leaves a good run in place, so
 * the same one comes back until remove() is called with its name.
 */
#include "services/KeptSubmissions.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonNesting.h"
#include "engine/platform/Log.h"

namespace services {

namespace {
constexpr int kDeepestNesting = 8;

// "run-00000000000000000042.json": the number orders them, oldest first.
constexpr std::size_t kDigits = 20;
std::optional<std::uint64_t> runNumber(const std::string& name) {
  // 4 characters of "run-", 20 digits and 5 of ".json": a name of any length but 29 is not ours.
  if (name.size() != 4 + kDigits + 5 || name.compare(0, 4, "run-") != 0 || name.compare(4 + kDigits, 5, ".json") != 0)
    return std::nullopt;
  std::uint64_t number = 0;
  for (std::size_t i = 4; i < 4 + kDigits; ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint64_t>(name[i] - '0');
  }
  return number;
}

// Pads with zeros to kDigits: 42 gets 18 of them. The largest 64-bit number has exactly 20 digits,
// so the count of zeros cannot go below zero.
std::string runFileName(std::uint64_t number) {
  std::string digits = std::to_string(number);
  return "run-" + std::string(kDigits - digits.size(), '0') + digits + ".json";
}

bool readsAsRun(const std::string& body) {
  // Measured before parsing, so that a deeply nested body never reaches the parser.
  if (engine::jsonNestingDepth(body) > kDeepestNesting) return false;
  // With exceptions off, bad JSON gives a discarded value, which is_object() below turns down.
  const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
  return document.is_object() && document.contains("replay") && document["replay"].is_string() &&
         document.contains("claimed") && document["claimed"].is_object();
}
}  // namespace

KeptSubmissions::KeptSubmissions(const std::string& dataDir, int maxRuns, std::uintmax_t maxBytes)
    : folder_(engine::files::join(dataDir, kFolderName)), maxRuns_(maxRuns), maxBytes_(maxBytes) {
  std::error_code code;
  std::vector<std::pair<std::uint64_t, File>> found;
  // With an error code, a folder that does not exist yet gives an empty loop rather than an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, code)) {
    const std::string name = entry.path().filename().string();
    // A writer that was killed left its temporary: the run it held was never kept.
    if (name.rfind('.', 0) == 0) {
      std::filesystem::remove(entry.path(), code);
      continue;
    }
    const std::optional<std::uint64_t> number = runNumber(name);
    if (!number || !entry.is_regular_file(code)) continue;
    found.push_back({*number, File{name, entry.file_size(code)}});
  }
  // A directory is listed in no particular order, and files_ must start with the oldest.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [number, file] : found) {
    files_.push_back(std::move(file));
    // The last and highest number wins: files 3 and 7 leave 8 as the next, so a new run sorts
    // behind them.
    nextNumber_ = number + 1;
  }
}

bool KeptSubmissions::keep(const std::string& body, std::string* error) {
  // Refused before the loop below, which would otherwise drop every waiting run and still find no
  // room.
  if (body.size() > maxBytes_) {
    if (error) *error = "the run is larger than the " + std::to_string(maxBytes_) + " bytes kept for waiting runs";
    return false;
  }
  if (!engine::files::makeDirectories(folder_)) {
    if (error) *error = "cannot make the folder " + folder_;
    return false;
  }
  std::uintmax_t bytes = body.size();
  for (const File& file : files_) bytes += file.bytes;
  // Both limits count the new run: with 32 kept of 32, 33 is too many and one goes. At a limit of
  // 100 bytes, files of 40 and 40 and a body of 30 make 110, so the first goes and 70 remain.
  while (!files_.empty() && (count() + 1 > maxRuns_ || bytes > maxBytes_)) {
    bytes -= files_.front().bytes;
    dropOldest("more runs wait than are kept");
  }
  const std::string name = runFileName(nextNumber_);
  if (!engine::files::writeAtomically(engine::files::join(folder_, name), body, error, 0600)) return false;
  // Moves on only after a successful write; a failed one leaves the number to the next run.
  ++nextNumber_;
  files_.push_back({name, body.size()});
  return true;
}

std::optional<KeptSubmissions::Kept> KeptSubmissions::oldest() {
  while (!files_.empty()) {
    const std::string path = engine::files::join(folder_, files_.front().name);
    std::optional<std::string> body = engine::files::readWhole(path, maxBytes_);
    if (body && readsAsRun(*body)) return Kept{files_.front().name, std::move(*body)};
    const std::string aside = engine::files::setAside(path);
    engine::log::error("Online boards: the waiting run " + path + " cannot be read and is not sent" +
                       (aside.empty() ? "" : "; kept as " + aside));
    // Could not be moved, so it is deleted, or the next start would list it again. The entry
    // leaves files_ either way, which lets the loop end.
    if (aside.empty()) std::remove(path.c_str());
    files_.erase(files_.begin());
  }
  return std::nullopt;
}

void KeptSubmissions::remove(const std::string& name) {
  const auto found = std::find_if(files_.begin(), files_.end(), [&](const File& file) { return file.name == name; });
  if (found == files_.end()) return;
  std::remove(engine::files::join(folder_, name).c_str());
  files_.erase(found);
}

// Needs a non-empty files_; keep() checks that before each call.
void KeptSubmissions::dropOldest(const std::string& why) {
  engine::log::warning("Online boards: the oldest waiting run " + files_.front().name + " is dropped: " + why);
  std::remove(engine::files::join(folder_, files_.front().name).c_str());
  files_.erase(files_.begin());
}

}  // namespace services
