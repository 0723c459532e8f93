#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/interfaces/IHttpClient.h"

// What the network answered a recorded run: the game's HTTP requests are numbered from
// 0 in the order it makes them, and each answer is written on the frame it was handed
// over, as `TIME http N STATUS ok|failed PLACE {"body":...,"error":...,"url":...}` (and
// "retryAfter" when the server asked for a wait).
struct RecordedAnswer {
  std::size_t request = 0;
  std::size_t place = 0;  // how many pieces of the frame's main-thread work ran before it
  std::string url;
  services::IHttpClient::Response response;
};

// The most of an answer's body and error a recording holds; a larger one is handed to
// the game, and recorded, as failed.
inline constexpr std::size_t kLargestRecordedAnswer = 1u << 20;
// An address longer than this, or not UTF-8, is never fetched, recorded or replayed:
// both clients fail it at once, alike.
inline constexpr std::size_t kLongestRecordedAddress = 64u << 10;

// The line of `answer`, with its newline.
std::string httpLine(double at, const RecordedAnswer& answer);
// Reads the words after the time of an http line and its JSON; empty when it reads,
// else why not.
std::string readHttpLine(const std::string& request, const std::string& status, const std::string& outcome,
                         const std::string& place, std::string_view json, RecordedAnswer& answer);

// Fails `done` through the main-thread queue, and says so, for an address a recording
// cannot hold.
bool failedAsUnrecordable(const std::string& url, const services::IHttpClient::Completion& done);

// Hands the game's requests to the platform's client and tells `heard` of each answer
// as the game is handed it, on the main thread.
class RecordingHttpClient : public services::IHttpClient {
 public:
  using Heard = std::function<void(const RecordedAnswer&)>;
  RecordingHttpClient(std::shared_ptr<services::IHttpClient> inner, Heard heard)
      : inner_(std::move(inner)), heard_(std::move(heard)) {}

  void get(const std::string& url, Completion done) override;
  void send(const Request& request, Completion done) override;

 private:
  // The answer's way to the game, heard on its way.
  Completion heardOnTheWay(const std::string& url, Completion done);

  std::shared_ptr<services::IHttpClient> inner_;
  Heard heard_;
  std::size_t next_ = 0;
};
