/*
 * Turns the optional settings file into a settings value, starting from the defaults and
 * overwriting just the members the file holds.
 */
#include "services/LeaderboardServiceSettings.h"

#include "services/JsonSettingsReader.h"

namespace services {

std::optional<LeaderboardServiceSettings> LeaderboardServiceSettings::load(const std::string& path,
                                                                           std::string* error) {
  LeaderboardServiceSettings settings;
  std::optional<JsonSettingsReader> read = JsonSettingsReader::open(path, error);
  // No reader means no file, which is not an error.
  if (!read) return settings;
  using Status = ILeaderboardService::SignInStatus;
  read->choice("sign_in", settings.signIn,
               {{"ok", Status::Success}, {"fail", Status::InternalError}, {"cancel", Status::Canceled}});
  read->choice("report", settings.reportsSucceed, {{"ok", true}, {"fail", false}});
  // The check comes after both choices, since their keys count as known only once asked for.
  if (!read->finish()) return std::nullopt;
  return settings;
}

}  // namespace services
