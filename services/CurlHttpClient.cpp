/*
 * Runs GET requests through libcurl on a worker thread and posts each outcome to the main-thread
 * queue, where the completion is called. `get` deals with the offline case and chooses between
 * waiting and posting; `perform` does the blocking transfer and turns failures into error texts.
 * Two curl callbacks can end a transfer early, for size or for shutdown. The stop flag links the
 * destructor with the worker.
 */
#include "services/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"

namespace services {

namespace {

// State of one request for both callbacks. It lives on the stack of `perform`, which outlasts the
// blocking transfer.
struct Transfer {
  std::string body;
  std::size_t limit;
  bool tooLarge = false;
  const std::atomic<bool>* stopping;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending, so the body never grows past the limit; a reply of exactly the limit
  // still passes.
  if (transfer->body.size() + bytes > transfer->limit) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// A non-zero result makes curl abort. Curl also calls this while no data arrives, so a stalled
// transfer can be stopped too.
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

// The flag goes up before the members are destroyed. worker_ is declared last and so goes first,
// while limits_ and stopping_, which its requests read, still exist.
CurlHttpClient::~CurlHttpClient() { stopping_->store(true); }

void CurlHttpClient::get(const std::string& url, Completion done) {
  engine::MainThreadQueue* queue = &engine::mainThread();
  if (engine::application().internetReachability() == engine::Reachability::NotReachable) {
    // Posted rather than called directly, so `done` does not run inside `get`.
    queue->post([done] { done(Response{false, 0, "", "the internet is not reachable"}); });
    return;
  }
  auto request = [this, url, done, queue] {
    Response response = perform(url);
    // Once destruction has begun, a finished request is dropped and its completion is not called.
    if (stopping_->load()) return;
    queue->post([done, response = std::move(response)] { done(response); });
  };
  // Headless frames run faster than the clock: an answer that came in its own time
  // would land in a frame that depends on the machine's load. It lands in the next one.
  if (engine::application().headless()) {
    worker_.runAndWait(std::move(request));
  } else {
    worker_.post(std::move(request));
  }
}

IHttpClient::Response CurlHttpClient::perform(const std::string& url) const {
  Response response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "the HTTP client could not start";
    return response;
  }
  Transfer transfer{"", limits_.maxBodyBytes, false, stopping_.get()};
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for timeouts, which is needed off the main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits_.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits_.totalTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // Curl leaves progress reports off by default; without this line onProgress would never run.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_easy_cleanup(curl);

  // Tested before the curl code, because the refused write also comes back as an error there and
  // its text would not name the limit.
  if (transfer.tooLarge) {
    response.error = "the reply is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    // Curl does not fill the buffer for every error, hence the generic text as a fallback.
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (response.status < 200 || response.status > 299) {
    // Redirects are not followed, so a 3xx body is the redirect's page, not the answer.
    response.error = "HTTP status " + std::to_string(response.status);
  } else {
    response.succeeded = true;
    response.body = std::move(transfer.body);
  }
  return response;
}

}  // namespace services
