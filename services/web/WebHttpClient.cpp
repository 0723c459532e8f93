/*
 * Turns a browser fetch into one posted completion. A request is checked first, and a refusal is
 * posted to the main-thread queue; otherwise a heap-allocated record travels with the fetch until
 * the browser calls back, and the outcome is posted from there. The client and its pending
 * requests share a flag that tells late answers the client is gone.
 */
#include "services/web/WebHttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"

namespace services {

namespace {

EM_JS(int, browserHttpAvailable, (), { return typeof XMLHttpRequest !== "undefined" ? 1 : 0; });

struct Request {
  IHttpClient::Completion done;
  engine::MainThreadQueue* queue;
  std::shared_ptr<bool> alive;
  std::size_t maxBodyBytes;
};

bool httpAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// Serves as both the success and the error callback, so the outcome is judged from the status and
// size alone. It takes back ownership of the record made in get().
void finish(emscripten_fetch_t* fetch) {
  std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
  IHttpClient::Response response;
  response.status = fetch->status;
  if (fetch->status == 0) {
    response.error = "no answer from the server";
  } else if (fetch->numBytes > request->maxBodyBytes) {
    // With the default limit, a body of 1048576 bytes passes and one of 1048577 is refused,
    // whatever its status.
    response.error = "the reply is larger than " + std::to_string(request->maxBodyBytes) + " bytes";
  } else if (fetch->status < 200 || fetch->status > 299) {
    response.error = "HTTP status " + std::to_string(fetch->status);
  } else {
    response.succeeded = true;
    response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  // The body had to be copied before this, as closing frees the fetch's data.
  emscripten_fetch_close(fetch);
  if (!*request->alive) return;
  request->queue->post([done = std::move(request->done), response = std::move(response)] { done(response); });
}

}  // namespace

WebHttpClient::~WebHttpClient() { *alive_ = false; }

void WebHttpClient::get(const std::string& url, Completion done) {
  engine::MainThreadQueue* queue = &engine::mainThread();
  auto failAtOnce = [queue, &done](const char* why) {
    // `done` is copied into the job, since get() has returned by the time it runs.
    queue->post([done, why] { done(Response{false, 0, "", why}); });
  };
  if (engine::application().internetReachability() == engine::Reachability::NotReachable) {
    return failAtOnce("the internet is not reachable");
  }
  if (!httpAddress(url)) return failAtOnce("only http and https addresses are fetched");
  if (!browserHttpAvailable()) return failAtOnce("there is no browser HTTP here");

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = limits_.totalTimeoutMilliseconds;
  attributes.userData = new Request{std::move(done), queue, alive_, limits_.maxBodyBytes};
  attributes.onsuccess = finish;
  attributes.onerror = finish;
  emscripten_fetch(&attributes, url.c_str());
}

}  // namespace services
