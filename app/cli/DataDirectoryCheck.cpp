/*
 * Accepts an existing directory, refuses anything else of that name, and otherwise creates the
 * whole path and looks again.
 */
#include "app/cli/DataDirectoryCheck.h"

#include <filesystem>
#include <system_error>

std::string dataDirectoryProblem(const std::string& directory) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(directory, error);
  if (fs::is_directory(status)) return {};
  if (fs::exists(status)) return "the data directory " + directory + " is not a directory";
  fs::create_directories(directory, error);
  // The second look reuses `error`, so its own failure also reaches the message.
  if (error || !fs::is_directory(directory, error)) {
    return "cannot make the data directory " + directory + ": " +
           (error ? error.message() : std::string("it is not a directory"));
  }
  return {};
}
