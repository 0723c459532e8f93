/*
 * Turns each request into one browser fetch and one posted result. get and send both go through
 * start, which first refuses what cannot be sent, then hands the fetch a heap-allocated InFlight
 * holding what the browser reads meanwhile. The browser calls finish for success and failure
 * alike; it takes that InFlight back, builds the response and posts it to the main-thread queue.
 * The shared alive flag is how finish learns that the client was destroyed in between.
 */
#include "services/web/WebHttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainThreadQueue.h"
#include "services/HttpRequestCheck.h"
#include "services/RetryAfter.h"

namespace services {

namespace {

// Written with == alone: the formatter splits a strict comparison inside the macro.
EM_JS(int, browserHttpAvailable, (), { return typeof XMLHttpRequest == "undefined" ? 0 : 1; });

// Lives from the call until the browser's answer: fetch reads the body and the
// headers' texts while the request is in flight.
struct InFlight {
  IHttpClient::Completion done;
  engine::MainThreadQueue* queue;
  std::shared_ptr<bool> alive;
  std::size_t maxBodyBytes;
  bool keepErrorBody;
  std::string body;
  std::vector<std::string> headerTexts;
  std::vector<const char*> headers;  // name, value, ..., null
};

void finish(emscripten_fetch_t* fetch) {
  // Takes back the InFlight that start made with new, so the early return below frees it too.
  std::unique_ptr<InFlight> request(static_cast<InFlight*>(fetch->userData));
  IHttpClient::Response response;
  response.status = fetch->status;
  // The size is judged before the status, so a 404 with a body over the limit is reported as too
  // large, and its body is dropped even for send.
  if (fetch->status == 0) {
    response.error = "no answer from the server";
  } else if (fetch->numBytes > request->maxBodyBytes) {
    response.error = "the reply is larger than " + std::to_string(request->maxBodyBytes) + " bytes";
  } else if (fetch->status < 200 || fetch->status > 299) {
    response.error = "HTTP status " + std::to_string(fetch->status);
    if (request->keepErrorBody) response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  } else {
    response.succeeded = true;
    response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  std::string headers(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
  for (std::size_t start = 0; start < headers.size();) {
    // On a last line without a newline find gives npos; min turns that into the size, so start
    // moves past the end and the loop stops.
    const std::size_t end = std::min(headers.find('\n', start), headers.size());
    if (const std::optional<long> wait = retryAfterSeconds(std::string_view(headers).substr(start, end - start)))
      response.retryAfterSeconds = *wait;
    start = end + 1;
  }
  emscripten_fetch_close(fetch);
  if (!*request->alive) return;
  request->queue->post([done = std::move(request->done), response = std::move(response)] { done(response); });
}

}  // namespace

WebHttpClient::~WebHttpClient() { *alive_ = false; }

void WebHttpClient::get(const std::string& url, Completion done) {
  Request request;
  request.url = url;
  start(request, std::move(done), false);
}

void WebHttpClient::send(const Request& request, Completion done) { start(request, std::move(done), true); }

void WebHttpClient::start(const Request& request, Completion done, bool keepErrorBody) {
  engine::MainThreadQueue* queue = &engine::mainThread();
  // Posted, not called, so a refusal reaches the caller later, just as an answer does. It uses
  // done by reference, so it must run before done is moved into the InFlight.
  auto failAtOnce = [queue, &done](std::string why) {
    queue->post([done, why = std::move(why)] { done(Response{false, 0, "", why}); });
  };
  if (engine::application().internetReachability() == engine::Reachability::NotReachable) {
    return failAtOnce("the internet is not reachable");
  }
  if (const std::string why = unsendable(request, limits_.maxRequestBytes); !why.empty()) return failAtOnce(why);
  if (!browserHttpAvailable()) return failAtOnce("there is no browser HTTP here");

  auto* inFlight =
      new InFlight{std::move(done), queue, alive_, limits_.maxBodyBytes, keepErrorBody, request.body, {}, {}};
  for (const auto& [name, value] : request.headers) {
    inFlight->headerTexts.push_back(name);
    inFlight->headerTexts.push_back(value);
  }
  // The pointers are taken once every text is in: a growing vector moves its strings, and a short
  // string may keep its characters inside itself.
  for (const std::string& text : inFlight->headerTexts) inFlight->headers.push_back(text.c_str());
  inFlight->headers.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  // attr_init zeroed the struct, so the last byte, left out of the copy, ends the method's text.
  std::strncpy(attributes.requestMethod, request.method.c_str(), sizeof(attributes.requestMethod) - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // A request asking for 30 seconds gets 30000 ms; zero or less takes the client's limit, 15000 by
  // default.
  attributes.timeoutMSecs = request.timeoutSeconds > 0 ? static_cast<unsigned long>(request.timeoutSeconds) * 1000
                                                       : limits_.totalTimeoutMilliseconds;
  attributes.requestHeaders = inFlight->headers.data();
  if (!inFlight->body.empty()) {
    attributes.requestData = inFlight->body.data();
    attributes.requestDataSize = inFlight->body.size();
  }
  attributes.userData = inFlight;
  attributes.onsuccess = finish;
  attributes.onerror = finish;
  emscripten_fetch(&attributes, request.url.c_str());
}

}  // namespace services
