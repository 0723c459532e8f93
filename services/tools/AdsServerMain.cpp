// Serves a fixed reply as the ads configuration server, on this machine only, until
// it is stopped (Ctrl+C). Point the game at it with --ads-server.
#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

#include "services/LocalConfigServer.h"

namespace {
// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler; the loop in main reads it.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"A stand-in ads configuration server for Skarvel, on 127.0.0.1", "skarvel-ads-server"};
  int port = 8257;
  int status = 200;
  std::string reply = "257#";
  std::string replyFile;
  cli.add_option("--port", port, "Port on 127.0.0.1 (0: any free port)")->check(CLI::Range(0, 65535));
  cli.add_option("--reply", reply, "The reply text, e.g. \"257#SETPROP#ad_repeat_win#1#IPCOUNTRY#de\"");
  cli.add_option("--reply-file", replyFile, "Read the reply text from this file")->check(CLI::ExistingFile);
  cli.add_option("--status", status, "HTTP status of the reply")->check(CLI::Range(100, 599));
  CLI11_PARSE(cli, argc, argv);

  // A reply file wins over --reply. Binary mode keeps its bytes as they are, line ends included.
  if (!replyFile.empty()) {
    std::ifstream in(replyFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    reply = text.str();
  }
  services::LocalConfigServer server;
  server.setReply(reply, status);
  server.setEcho(true);
  // The port is bound here, so a port that cannot be used ends the program with exit code 1 before
  // any address is printed.
  if (!server.start(port)) {
    std::cerr << "skarvel-ads-server: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // The address is asked of the server after it has started, because with --port 0 the option does
  // not tell the real port. The flush matters when output goes to a pipe, as the program then just
  // waits.
  std::cout << "Serving " << services::LocalConfigServer::kPath << " on " << server.baseUrl() << "\n"
            << "Start the game with --ads-server " << server.baseUrl() << "\n"
            << std::flush;
  while (!g_stop) pause();
  server.stop();
  return 0;
}
