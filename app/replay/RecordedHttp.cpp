/*
 * Turns the network's answers into lines of a recording and back, and wraps the platform's HTTP
 * client to catch those answers as they pass. When an answer comes, holdable() settles what a
 * recording can carry, the listener hears that, and then the game is given the very same response.
 * readHttpLine() takes apart what httpLine() put together, so a replay can hand over what the game
 * saw.
 */
#include "app/replay/RecordedHttp.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "app/cli/WordNumber.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace {

// The shortest digits that read back as the same double; 1.0/60 cut to six decimals would come
// back as another value.
std::string timeText(double at) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, at);
  return std::string(buffer, result.ptr);
}

// dump() throws on a string that is not valid UTF-8, so a trial dump is the test and its text is
// thrown away.
bool utf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// What the game is handed, and the recording holds, for an answer it cannot hold: a
// JSON string carries UTF-8 text only.
services::IHttpClient::Response holdable(const std::string& url, services::IHttpClient::Response response) {
  std::string why;
  // Body and error share one limit, counted as readHttpLine() counts it, so an answer kept here is
  // not refused there for its size.
  if (response.body.size() + response.error.size() > kLargestRecordedAnswer) {
    why = "the answer is larger than the 1 MiB a recording holds";
  } else if (!utf8(response.body) || !utf8(response.error)) {
    why = "the answer is not UTF-8 text, which a recording holds only";
  } else {
    return response;
  }
  engine::log::warning("Recorded as failed: " + url + ": " + why);
  return {false, response.status, "", why};
}

}  // namespace

std::string httpLine(double at, const RecordedAnswer& answer) {
  const services::IHttpClient::Response& r = answer.response;
  // dump() escapes newlines, so the answer stays on one line whatever the body holds.
  nlohmann::json what = {{"url", answer.url}, {"body", r.body}, {"error", r.error}};
  if (r.retryAfterSeconds != 0) what["retryAfter"] = r.retryAfterSeconds;
  return timeText(at) + " http " + std::to_string(answer.request) + " " + std::to_string(r.status) + " " +
         (r.succeeded ? "ok" : "failed") + " " + std::to_string(answer.place) + " " + what.dump() + "\n";
}

std::string readHttpLine(const std::string& request, const std::string& status, const std::string& outcome,
                         const std::string& place, std::string_view json, RecordedAnswer& answer) {
  if (!parseWordNumber(request, answer.request)) return "expected a request number, got \"" + request + "\"";
  if (!parseWordNumber(status, answer.response.status) || answer.response.status < 0 || answer.response.status > 999)
    return "expected an HTTP status (0 when no answer came), got \"" + status + "\"";
  if (outcome != "ok" && outcome != "failed") return "expected ok or failed, got \"" + outcome + "\"";
  answer.response.succeeded = outcome == "ok";
  if (!parseWordNumber(place, answer.place) || answer.place > 1000000)
    return "expected the answer's place in its frame's main-thread work, got \"" + place + "\"";
  // With exceptions off, broken JSON comes back as a discarded value, which is no object, so
  // text() refuses it.
  auto what = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  auto text = [&](const char* key, std::string& into) {
    if (!what.is_object() || !what.contains(key) || !what[key].is_string()) return false;
    into = std::move(what[key].get_ref<std::string&>());
    return true;
  };
  if (!text("url", answer.url) || !text("body", answer.response.body) || !text("error", answer.response.error))
    return "the answer is not one JSON object of the strings url, body and error";
  if (what.contains("retryAfter")) {
    const auto& wait = what["retryAfter"];
    if (!wait.is_number_integer() || wait.get<long long>() < 0 || wait.get<long long>() > 86400)
      return "the answer's retryAfter is not a whole number of seconds up to a day";
    answer.response.retryAfterSeconds = wait.get<long>();
  }
  if (answer.url.size() > kLongestRecordedAddress) return "the address is longer than the 64 KiB a recording holds";
  if (answer.response.body.size() + answer.response.error.size() > kLargestRecordedAnswer)
    return "the answer is larger than the 1 MiB a recording holds";
  return {};
}

bool failedAsUnrecordable(const std::string& url, const services::IHttpClient::Completion& done) {
  std::string why;
  if (url.size() > kLongestRecordedAddress) {
    why = "the address is longer than the 64 KiB a recording holds";
  } else if (!utf8(url)) {
    why = "the address is not UTF-8 text, which a recording holds only";
  } else {
    return false;
  }
  // Posted and not called here, so the game's callback does not run inside its own get() or
  // send().
  engine::mainThread().post([done, why] { done({false, 0, "", why}); });
  return true;
}

services::IHttpClient::Completion RecordingHttpClient::heardOnTheWay(const std::string& url, Completion done) {
  // The number is fixed at the request, since answers may come in another order; the place is read
  // when the answer comes. The listener is copied in, so an answer can still reach it after this
  // client is gone.
  return [heard = heard_, request = next_++, url, done = std::move(done)](const Response& given) {
    RecordedAnswer answer{request, engine::mainThread().ranBefore(), url, holdable(url, given)};
    // The listener goes first, so the answer is noted before anything the game does because of it.
    heard(answer);
    done(answer.response);
  };
}

void RecordingHttpClient::get(const std::string& url, Completion done) {
  // A number is used up even when the address is then refused, but such a request leaves no http
  // line: only done is called.
  Completion heard = heardOnTheWay(url, done);
  if (!failedAsUnrecordable(url, done)) inner_->get(url, std::move(heard));
}

void RecordingHttpClient::send(const Request& request, Completion done) {
  Completion heard = heardOnTheWay(request.url, done);
  if (!failedAsUnrecordable(request.url, done)) inner_->send(request, std::move(heard));
}
