/*
 * Sends one HTTP request at a time through a curl handle that lives as long as its client, and
 * times it. The constructor sets what holds for every request; send() sets what changes, and must
 * do so on each call because the handle remembers the previous request. A failed transfer leaves
 * status 0 and fills error, while any HTTP status, a 500 included, counts as an answer.
 */
#include "services/leaderboard_load/LoadClient.h"

#include <curl/curl.h>

#include <chrono>
#include <mutex>

namespace services {

namespace {

// An answer larger than this is not the server's: a page of 100 entries or a stored
// recording is far smaller.
constexpr std::size_t kMaxAnswerBytes = 64u << 20;

// Returning fewer bytes than were handed over makes curl end the transfer with an error, so an
// answer over the cap comes out of send() as no answer.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const std::size_t bytes = size * count;
  if (body->size() + bytes > kMaxAnswerBytes) return 0;
  body->append(data, bytes);
  return bytes;
}

}  // namespace

LoadClient::LoadClient(const LoopbackUrl& server, bool freshConnections) : base_(server.base()) {
  // The global set-up has to happen once, before the first handle, even when clients are made on
  // several threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  curl_ = curl;
  if (!curl) return;
  // Only plain HTTP to the loopback address that was checked: no proxy from the
  // environment, no redirect to anywhere else.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, freshConnections ? 1L : 0L);
}

LoadClient::~LoadClient() {
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

LoadClient::Answer LoadClient::send(const std::string& path, const std::string& body, const std::string& token,
                                    double timeoutSeconds) {
  Answer answer;
  auto* curl = static_cast<CURL*>(curl_);
  if (!curl) {
    answer.error = "the HTTP client could not start";
    return answer;
  }
  const std::string url = base_ + path;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip before a large body
  if (!body.empty()) headers = curl_slist_append(headers, "Content-Type: application/json");
  const std::string authorization = "Authorization: Bearer " + token;
  if (!token.empty()) headers = curl_slist_append(headers, authorization.c_str());
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (body.empty()) {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    // curl keeps this pointer without copying, so body must stay alive until the transfer ends.
    // Setting it also makes the request a POST; HTTPGET above turns a reused handle back.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  // The added millisecond keeps a tiny timeout from becoming 0, which curl takes as no limit:
  // 0.0004 s gives 1 ms, 0.5 s gives 501.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000) + 1);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  const auto start = std::chrono::steady_clock::now();
  const CURLcode code = curl_easy_perform(curl);
  answer.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The handle outlives the list, so it must let go of it before the list is freed.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  if (code != CURLE_OK) {
    answer.error = errorText[0] ? errorText : curl_easy_strerror(code);
    answer.body.clear();
    return answer;
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  return answer;
}

}  // namespace services
