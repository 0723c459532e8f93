#pragma once

#include <map>
#include <string>
#include <vector>

namespace services {

// What came back for one kind of request: the answers by status, those that never came,
// and how long the answered ones took.
struct RequestFigures {
  int sent = 0;
  std::map<long, int> statuses;
  int noAnswer = 0;             // refused, reset or timed out
  int cutAtDeadline = 0;        // still in flight when the run's time was up
  std::vector<double> seconds;  // of the 2xx answers

  void add(const RequestFigures& other);
  int count(long status) const;
  int inClass(int hundreds) const;  // 2 for 2xx, 4 for 4xx, ...

  // The smallest latency that `share` (0..1) of the 2xx answers do not exceed (nearest
  // rank), 0 when there were none. Sorts `seconds`.
  double percentile(double share);
};

}  // namespace services
