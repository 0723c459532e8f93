/*
 * Answers typed lookups of settings from three JSON objects: the defaults, the values last fetched
 * and the values in force. A fetch takes its text from the web or from a file and passes it
 * through accept, which replaces fetched_; activate copies that into active_, and lookUp reads
 * active_ before defaults_. Accepting and activating both write the cache file that the
 * constructor reads, so a new start can answer with earlier values before its first fetch. A
 * caller fetches, then activates once the callback has come.
 */
#include "services/LocalRemoteConfig.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace services {

using nlohmann::json;

namespace {
bool isWebAddress(const std::string& source) {
  return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

std::string filePath(const std::string& source) { return source.rfind("file://", 0) == 0 ? source.substr(7) : source; }

json toJson(const IRemoteConfigService::Value& value) {
  return std::visit([](const auto& v) { return json(v); }, value);
}

// Deeper than any setting needs; copying or writing a deeper tree would overflow the
// stack.
constexpr int kMaxNesting = 64;

// Builds nothing nested deeper than kMaxNesting; `tooDeep` says whether the text was.
json parseShallow(const std::string& text, bool& tooDeep) {
  tooDeep = false;
  // Once one event is too deep, every later one is refused too, so the rest of the text is scanned
  // without being stored. The root counts as depth 0.
  const json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t, json&) {
    if (depth > kMaxNesting) tooDeep = true;
    return !tooDeep;
  };
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // callers must test for.
  return json::parse(text, limit, false);
}

// Whole and real numbers are one kind: a default of 3 takes a remote 2.5.
std::string kindOf(const json& value) {
  if (value.is_number()) return "a number";
  if (value.is_boolean()) return "a bool";
  if (value.is_string()) return "a string";
  if (value.is_object()) return "an object";
  if (value.is_array()) return "a list";
  return "null";
}
// A text that says one value of the default's kind and nothing else: "0", "1",
// "true" or "false" for a bool (in any case), a whole finite number for a number.
std::optional<json> readAsKindOf(const json& value, const json& like) {
  // Only strings are converted: a remote 1 does not stand for true where the default is a bool.
  if (!value.is_string()) return std::nullopt;
  std::string text = value.get<std::string>();
  if (like.is_boolean()) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "1" || text == "true") return json(true);
    if (text == "0" || text == "false") return json(false);
    return std::nullopt;
  }
  // strtoll skips leading spaces and leaves `end` on the terminator for an empty text, so without
  // these tests " 5" would pass as 5 and "" as 0.
  if (like.is_number() && !text.empty() && !std::isspace(static_cast<unsigned char>(text.front()))) {
    char* end = nullptr;
    errno = 0;
    const long long whole = std::strtoll(text.c_str(), &end, 10);
    // "12" stays an integer. "2.5" stops at the point and an integer beyond 64 bits sets errno, so
    // both go on to strtod; "1e999" becomes infinite there and is refused.
    if (*end == '\0' && errno == 0) return json(static_cast<std::int64_t>(whole));
    const double real = std::strtod(text.c_str(), &end);
    if (*end == '\0' && std::isfinite(real)) return json(real);
  }
  return std::nullopt;
}
}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::string dataDir, std::string source, std::shared_ptr<IHttpClient> http)
    : dataDir_(std::move(dataDir)), source_(std::move(source)), http_(std::move(http)) {
  loadCache();
}

// Wall-clock time, because the value is stored in the cache and compared again in later runs.
std::int64_t LocalRemoteConfig::nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The posted function holds a share of the alive flag instead of relying on `this`, so it can
// still read the flag after the destructor has cleared it. The flag is a plain bool, so the object
// must be destroyed on the main thread, where it is read.
void LocalRemoteConfig::complete(std::function<void()> done) {
  engine::MainThreadQueue* queue = &engine::mainThread();
  worker_.runAndWait([queue, alive = alive_, done = std::move(done)] {
    queue->post([alive, done] {
      if (*alive) done();
    });
  });
}

void LocalRemoteConfig::loadCache() {
  const std::string path = engine::files::join(dataDir_, kCacheFileName);
  engine::files::removeStaleTemporaries(path);  // of writes killed in an earlier run
  const std::string odd = engine::files::notPlainFile(path);
  if (!engine::files::exists(path) && odd.empty()) return;
  // Holds two sets of values of at most kMaxSourceBytes each.
  const std::optional<std::string> text =
      odd.empty() ? engine::files::readWhole(path, 4 * kMaxSourceBytes) : std::nullopt;
  bool tooDeep = false;
  // An unreadable file becomes a null value here and so fails the same test as a damaged one.
  const json cache = text ? parseShallow(*text, tooDeep) : json();
  // is_object comes before the calls to value(), which throw on anything but an object. A missing
  // key yields null and fails its type test, so the unchecked reads by key further down find what
  // they need.
  const bool usable = !tooDeep && cache.is_object() && cache.value("fetched", json()).is_object() &&
                      cache.value("active", json()).is_object() &&
                      cache.value("fetch_time_ms", json()).is_number_integer();
  if (!usable) {
    const std::string aside = engine::files::setAside(path);
    engine::log::warning("Remote config: the cache " + path +
                         (odd.empty() ? " is damaged" : " cannot be used (" + odd + ")") +
                         (aside.empty() ? "" : "; moved to " + aside) + "; starting without remote values");
    return;
  }
  fetched_ = cache["fetched"];
  active_ = cache["active"];
  info_.fetchTimeMs = cache["fetch_time_ms"].get<std::int64_t>();
  // A stored time of 0 means nothing was ever fetched, so the next fetch may not be skipped on
  // grounds of age.
  haveFetched_ = info_.fetchTimeMs > 0;
}

// Both sets and the time go into one file in one atomic write, so they cannot disagree after a
// crash. A failed write is only logged; the values in memory stay in use.
void LocalRemoteConfig::saveCache() const {
  const json cache = {{"fetch_time_ms", info_.fetchTimeMs}, {"fetched", fetched_}, {"active", active_}};
  std::string error;
  if (!engine::files::makeDirectories(dataDir_) ||
      !engine::files::writeAtomically(engine::files::join(dataDir_, kCacheFileName), cache.dump(), &error)) {
    engine::log::warning("Remote config: cannot keep the fetched values: " + error);
  }
}

void LocalRemoteConfig::checkDependencies(std::function<void(DependencyStatus)> done) {
  complete([done] { done(DependencyStatus::Available); });
}

// Replaces the whole set: a key absent from the new map loses its old default. The change holds at
// once, before `done` runs.
void LocalRemoteConfig::setDefaults(const std::map<std::string, Value>& defaults, std::function<void()> done) {
  defaults_ = json::object();
  for (const auto& [key, value] : defaults) defaults_[key] = toJson(value);
  complete(std::move(done));
}

std::string LocalRemoteConfig::sourceName() const {
  if (source_.empty()) return engine::files::join(dataDir_, kSourceFileName);
  return isWebAddress(source_) ? source_ : filePath(source_);
}

// All or nothing: fetched_ and its time change only after every check has passed, and active_ is
// not touched.
bool LocalRemoteConfig::accept(const std::string& text) {
  bool tooDeep = false;
  json values = parseShallow(text, tooDeep);
  const char* problem = tooDeep                 ? " is nested too deeply"
                        : values.is_discarded() ? " is not valid JSON"
                        : !values.is_object()   ? " is not a JSON object"
                        // Numbers such as 1e14 grow when written back; the cache must stay readable.
                        : values.dump().size() > kMaxSourceBytes ? " is too large once read"
                                                                 : nullptr;
  if (problem) {
    engine::log::warning("Remote config: " + sourceName() + problem + "; the values are not changed");
    return false;
  }
  fetched_ = std::move(values);
  haveFetched_ = true;
  // Set before saveCache, which writes this time beside the values.
  info_.fetchTimeMs = nowMs();
  saveCache();
  return true;
}

void LocalRemoteConfig::fetch(int cacheAgeSeconds, std::function<void(FetchOutcome)> done) {
  // Uses `this`, so it may run only behind an alive check: complete makes one, and the HTTP
  // callback makes its own.
  auto finish = [this, done](bool ok) {
    info_.status = ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
    info_.reason = ok ? FailureReason::None : FailureReason::Error;
    done(ok ? FetchOutcome::Completed : FetchOutcome::Failed);
  };
  info_.status = LastFetchStatus::Pending;
  // Comes before the reachability test, so fresh values count as a success offline too. The cast
  // precedes the multiplication because an int would overflow above 2,147,483 seconds, about 25
  // days.
  if (haveFetched_ && nowMs() - info_.fetchTimeMs < static_cast<std::int64_t>(cacheAgeSeconds) * 1000) {
    complete([finish] { finish(true); });
    return;
  }
  // Holds for file sources as well as web addresses.
  if (engine::application().internetReachability() == engine::Reachability::NotReachable) {
    engine::log::info("Remote config: the internet is not reachable; no fetch");
    complete([finish] { finish(false); });
    return;
  }
  if (isWebAddress(source_)) {
    if (!http_) {
      complete([finish] { finish(false); });
      return;
    }
    // accept runs only for a response that succeeded, and `done` is called from within this
    // callback, without a pass through the queue.
    http_->get(source_, [this, alive = alive_, finish](const IHttpClient::Response& response) {
      if (!*alive) return;
      if (!response.succeeded)
        engine::log::warning("Remote config: the fetch from " + source_ + " failed: " + response.error);
      finish(response.succeeded && accept(response.body));
    });
    return;
  }
  const std::string path = source_.empty() ? engine::files::join(dataDir_, kSourceFileName) : filePath(source_);
  auto text = std::make_shared<std::optional<std::string>>();
  // The lambda captures locals by reference, which relies on runAndWait returning only after it
  // has run. The text is then parsed on the calling thread, so the worker never touches the
  // members.
  worker_.runAndWait([&] {
    // No file of the player's own means that nothing is configured remotely; a source
    // that was asked for must be there.
    if (source_.empty() && !engine::files::exists(path)) {
      *text = "{}";
    } else {
      *text = engine::files::readWhole(path, kMaxSourceBytes);
    }
  });
  if (!*text) engine::log::warning("Remote config: cannot read " + path);
  const bool ok = text->has_value() && accept(**text);
  complete([finish, ok] { finish(ok); });
}

void LocalRemoteConfig::activate(std::function<void()> done) {
  // A copy, so activating twice changes nothing. A key the last fetch no longer had disappears
  // here and falls back to its default.
  active_ = fetched_;
  saveCache();
  complete(std::move(done));
}

// With a default of 3, a remote 2.5 is returned as it is, "5" is read as 5, and true gives 3.
// Without a default the active value is returned whatever its type, and the getter converts it.
json LocalRemoteConfig::lookUp(const std::string& key) const {
  const auto active = active_.find(key);
  const auto fallback = defaults_.find(key);
  if (active != active_.end()) {
    if (fallback == defaults_.end() || kindOf(*active) == kindOf(*fallback)) return *active;
    const std::optional<json> converted = readAsKindOf(*active, *fallback);
    // One set serves both messages, so a key is logged once in the object's life, even if a later
    // activation brings another wrong value.
    const bool first = wrongTypeLogged_.insert(key).second;
    if (converted) {
      if (first) {
        engine::log::info("Remote config: \"" + key + "\" from " + sourceName() + " is " + kindOf(*active) +
                          ", read as " + kindOf(*fallback) + ": " + converted->dump());
      }
      return *converted;
    }
    if (first) {
      engine::log::warning("Remote config: \"" + key + "\" from " + sourceName() + " is " + kindOf(*active) + ", not " +
                           kindOf(*fallback) + "; the default is used");
    }
  }
  return fallback != defaults_.end() ? *fallback : json();
}

std::string LocalRemoteConfig::getString(const std::string& key) const {
  const json value = lookUp(key);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  // Other types come back as their JSON text, such as "2.5" or "true".
  return value.dump();
}

std::int64_t LocalRemoteConfig::getLong(const std::string& key) const {
  const json value = lookUp(key);
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double real = value.get<double>();
    // Casting a real outside the 64-bit range is undefined, so the limit sits just under 2^63,
    // about 9.22e18. Within it the cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    const bool fits = std::isfinite(real) && std::fabs(real) < 9.2e18;
    return fits ? static_cast<std::int64_t>(real) : 0;
  }
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  // Reached when the key has no default or a string one; with a number as default, lookUp has
  // already converted the text. The whole text must be an integer: "12abc" and "2.5" give 0.
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && errno == 0 ? parsed : 0;
  }
  return 0;
}

double LocalRemoteConfig::getDouble(const std::string& key) const {
  const json value = lookUp(key);
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // Text that is empty, has trailing characters or is not finite gives 0.
    return !text.empty() && end && *end == '\0' && std::isfinite(parsed) ? parsed : 0;
  }
  return 0;
}

bool LocalRemoteConfig::getBool(const std::string& key) const {
  const json value = lookUp(key);
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The wider list counts only without a bool default. With one, lookUp accepts just "1", "0",
    // "true" and "false", so "yes" gives the default.
    return text == "1" || text == "true" || text == "t" || text == "yes" || text == "y" || text == "on";
  }
  return false;
}

}  // namespace services
