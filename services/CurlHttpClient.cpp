/*
 * Sends HTTP requests through libcurl on a worker thread and hands results back through the
 * main-thread queue. send() first turns down offline and malformed requests, then gives the worker
 * a job that runs perform(), where libcurl fills the response through the callbacks below. The
 * client and its running transfer share one atomic flag, stopping_, which aborts the transfer and
 * drops its answer once the client is being destroyed.
 */
#include "services/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "services/HttpRequestCheck.h"
#include "services/RetryAfter.h"

namespace services {

namespace {

// Reached by onData and onProgress through their user pointers; it lives on perform()'s stack for
// the whole transfer.
struct Transfer {
  std::string body;
  std::size_t limit;
  bool tooLarge = false;
  const std::atomic<bool>* stopping;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending, so the body never outgrows the limit: with 1048576 allowed, 1048000
  // bytes held and 1000 arriving make 1049000 and are refused. Exactly the limit still fits.
  if (transfer->body.size() + bytes > transfer->limit) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// libcurl passes one header line per call and aborts unless the full byte count is returned, so
// lines without a wait are accepted too. `user` must point to a long.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  const std::size_t bytes = size * count;
  if (const std::optional<long> wait = retryAfterSeconds({data, bytes})) *static_cast<long*>(user) = *wait;
  return bytes;
}

// A non-zero return makes libcurl abort, so a shutdown does not have to sit out the request's
// timeout.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Limits{}) {}

CurlHttpClient::CurlHttpClient(Limits limits) : limits_(limits) { initialiseCurlOnce(); }

// Raised before the members are destroyed. worker_ is declared last and so goes first, while
// limits_ and stopping_ still exist.
CurlHttpClient::~CurlHttpClient() { stopping_->store(true); }

void CurlHttpClient::get(const std::string& url, Completion done) {
  Request request;
  request.url = url;
  send(request, [done = std::move(done)](const Response& response) {
    // perform() keeps the body of a non-2xx answer; here it is dropped, so callers of get() see a
    // body only on success.
    if (response.succeeded) return done(response);
    done(Response{false, response.status, "", response.error});
  });
}

void CurlHttpClient::send(const Request& request, Completion done) {
  engine::MainThreadQueue* queue = &engine::mainThread();
  if (engine::application().internetReachability() == engine::Reachability::NotReachable) {
    // Posted, not called directly, so `done` does not run inside send(). Status 0 means no HTTP
    // answer came.
    queue->post([done] { done(Response{false, 0, "", "the internet is not reachable"}); });
    return;
  }
  if (const std::string why = unsendable(request, limits_.maxRequestBytes); !why.empty()) {
    queue->post([done, why] { done(Response{false, 0, "", why}); });
    return;
  }
  auto work = [this, request, done, queue] {
    Response response = perform(request);
    if (stopping_->load()) return;
    queue->post([done, response = std::move(response)] { done(response); });
  };
  // Headless frames run faster than the clock: an answer that came in its own time
  // would land in a frame that depends on the machine's load. It lands in the next one.
  if (engine::application().headless()) {
    worker_.runAndWait(std::move(work));
  } else {
    worker_.post(std::move(work));
  }
}

IHttpClient::Response CurlHttpClient::perform(const Request& request) const {
  Response response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "the HTTP client could not start";
    return response;
  }
  Transfer transfer{"", limits_.maxBodyBytes, false, stopping_.get()};
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  if (request.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // libcurl does not copy these bytes: request.body must stay alive and unchanged until the
    // transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for timeouts, which is needed when transfers run off the main
  // thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits_.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT,
                   request.timeoutSeconds > 0 ? request.timeoutSeconds : limits_.totalTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.retryAfterSeconds);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // Progress reports are off by default; without this line onProgress would not be called and
  // stopping_ could not end a transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);

  // Tested before the result code, because onData's refusal also shows up there as a plain write
  // error.
  if (transfer.tooLarge) {
    response.error = "the reply is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    // The buffer holds the more detailed text but may be left empty; then the code's general
    // description serves.
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (response.status < 200 || response.status > 299) {
    // Redirects are not followed, so a 3xx body is the redirect's page, not the answer.
    response.error = "HTTP status " + std::to_string(response.status);
    response.body = std::move(transfer.body);
  } else {
    response.succeeded = true;
    response.body = std::move(transfer.body);
  }
  return response;
}

}  // namespace services
