#pragma once

#include <memory>
#include <string>

namespace server_fixture {

// A PostgreSQL cluster of the test program's own: made in a temporary folder on a free
// loopback port the first time a test asks for it, stopped and removed when the program
// ends. Run by an unprivileged user when the tests run as root, as PostgreSQL requires.
class PostgresCluster {
 public:
  // None when PostgreSQL's programs are not installed.
  static PostgresCluster* shared();
  ~PostgresCluster();

  // A fresh, empty database on the cluster, as a libpq connection string.
  std::string newDatabase();

 private:
  PostgresCluster() = default;
  bool start();
  int run(const std::string& command) const;

  std::string bin_, folder_, user_;
  int port_ = 0;
  int databases_ = 0;
};

// A TCP port on the loopback address that was free a moment ago.
int freeLoopbackPort();

}  // namespace server_fixture
