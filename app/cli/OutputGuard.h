#pragma once

#include <string>
#include <vector>

#include "app/cli/CommandLine.h"

// What the output options (--record, --summary, --log, --screenshot) must never write
// over: the files the game keeps in its data directories (the progress file, named by
// store.json, the settings, the caches, the leaderboard database, and what is kept
// beside them: backups, copies set aside, journals, temporaries) and the files the run
// reads (the game data files, the replay, the script, a remote-values file).
struct OutputGuard {
  struct Input {
    std::string path;
    std::string what;  // "the input script of --script"
  };
  std::vector<std::string> dataDirectories;
  std::string progressFile;
  std::vector<Input> inputs;

  // The guard of a program with `options` on `dataDirectory`, its game data files in
  // `gameDataDirectory`.
  static OutputGuard of(const LaunchOptions& options, const std::string& dataDirectory, std::string progressFile,
                        const std::string& gameDataDirectory);

  // One line saying which output would write over which guarded file (or over another
  // output), or empty text when none would. Paths are compared as the system resolves
  // them: symbolic links and ".." followed, also to a file that does not exist yet, and
  // hard links by their file.
  std::string clash(const LaunchOptions& options) const;
};
