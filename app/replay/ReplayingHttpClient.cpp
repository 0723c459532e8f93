/*
 * Pairs the game's requests with recorded answers by counting them: get() numbers and parks each
 * request, and handOver() queues the completion of the one whose number and address both match.
 */
#include "app/replay/ReplayingHttpClient.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

void ReplayingHttpClient::get(const std::string& url, Completion done) {
  // Counted before the early returns, so a request that fails at once still uses up its number and
  // the later ones keep theirs.
  const std::size_t request = next_++;
  if (failedAsUnrecordable(url, done)) return;
  if (failsOffline_) {
    engine::mainThread().post([done = std::move(done)] { done({false, 0, "", "the internet is not reachable"}); });
    return;
  }
  waiting_[request] = {url, std::move(done)};
}

void ReplayingHttpClient::handOver(const std::vector<RecordedAnswer>& answers) {
  for (const RecordedAnswer& answer : answers) {
    const auto waiting = waiting_.find(answer.request);
    if (waiting == waiting_.end() || waiting->second.url != answer.url) {
      // The replay went another way than the recorded run: its request gets no answer.
      engine::log::warning("The replay made no request " + std::to_string(answer.request) + " for " + answer.url +
                           "; its recorded answer is left out");
      continue;
    }
    engine::mainThread().postAt(
        answer.place, [done = std::move(waiting->second.done), response = answer.response] { done(response); });
    // The completion has been moved out, so the entry goes; a second answer for this number would
    // end in the warning above.
    waiting_.erase(waiting);
  }
}
