#include "tests/leaderboard_server/PostgresCluster.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace server_fixture {

namespace {

std::string postgresBin() {
  std::error_code ignored;
  std::string newest;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
    const std::string bin = entry.path().string() + "/bin";
    if (std::filesystem::exists(bin + "/initdb") && bin > newest) newest = bin;
  }
  return newest;
}

}  // namespace

int freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

PostgresCluster* PostgresCluster::shared() {
  static std::unique_ptr<PostgresCluster> cluster = [] {
    std::unique_ptr<PostgresCluster> made(new PostgresCluster);
    if (!made->start()) made.reset();
    return made;
  }();
  return cluster.get();
}

bool PostgresCluster::start() {
  bin_ = postgresBin();
  if (bin_.empty()) return false;
  std::string pattern = (std::filesystem::temp_directory_path() / "skarvel-postgres-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return false;
  folder_ = pattern;
  if (::geteuid() == 0) {
    user_ = "nobody";
    std::system(("chown " + user_ + " " + folder_).c_str());
  }
  port_ = freeLoopbackPort();
  // A cluster for one test program on loopback: its users are the tests.
  const bool made =
      run(bin_ + "/initdb -D " + folder_ + "/data -U skarvel --auth=trust -E UTF8 --locale=C >/dev/null") == 0 &&
      run(bin_ + "/pg_ctl -D " + folder_ + "/data -l " + folder_ + "/log -w -s -o \"-c listen_addresses=127.0.0.1 -p " +
          std::to_string(port_) + " -k " + folder_ + " -c fsync=off\" start") == 0;
  if (!made) std::cerr << "PostgreSQL did not start; its log: " << folder_ << "/log\n";
  return made;
}

PostgresCluster::~PostgresCluster() {
  if (folder_.empty()) return;
  run(bin_ + "/pg_ctl -D " + folder_ + "/data -w -s -m immediate stop >/dev/null 2>&1");
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

int PostgresCluster::run(const std::string& command) const {
  const std::string as = user_.empty() ? command : "runuser -u " + user_ + " -- " + command;
  return std::system(as.c_str());
}

std::string PostgresCluster::newDatabase() {
  const std::string name = "boards" + std::to_string(++databases_);
  run(bin_ + "/createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U skarvel " + name);
  return "host=127.0.0.1 port=" + std::to_string(port_) + " user=skarvel dbname=" + name;
}

}  // namespace server_fixture
