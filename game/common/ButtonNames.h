#pragma once

// The names of the screens' buttons and of the run's touch controls: a screen is built
// with them and reacts to a touch by them, and the front end, the autopilot and the
// input scripts press them. Each is the game's own string, written once here. Two
// screens may use one string for buttons of their own (the garage's arrows and the
// run's steering): each screen has its constant, so that one never moves the other.
namespace ButtonNames {

// On several screens, with one meaning on each.
inline constexpr const char* btn_back = "btn_back";          // mode, time, garage, input selection, options
inline constexpr const char* btn_play = "btn_play";          // main menu, garage, input selection
inline constexpr const char* btn_restart = "btn_restart";    // pause, end of run
inline constexpr const char* btn_mainmenu = "btn_mainmenu";  // pause, end of run

// The main menu and its quit question.
namespace MainMenu {
inline constexpr const char* btn_options = "btn_options";
inline constexpr const char* btn_leaderboard = "btn_leaderboard";
inline constexpr const char* btn_rate = "btn_rate";
inline constexpr const char* btn_share = "btn_share";
inline constexpr const char* btn_quit_yes = "btn_quit_yes";
inline constexpr const char* btn_quit_no = "btn_quit_no";
}  // namespace MainMenu

// The garage (the car selection) and its yes/no question.
namespace Garage {
inline constexpr const char* area_rotation = "area_rotation";  // dragging here turns the car
inline constexpr const char* btn_left = "btn_left";            // the previous car
inline constexpr const char* btn_right = "btn_right";          // the next car
inline constexpr const char* btn_colorleft = "btn_colorleft";
inline constexpr const char* btn_colorright = "btn_colorright";
inline constexpr const char* btn_buy = "btn_buy";
inline constexpr const char* btn_buyupgradeEngine = "btn_buyupgradeEngine";
inline constexpr const char* btn_buyupgradeHandling = "btn_buyupgradeHandling";
inline constexpr const char* btn_buyupgradeBrake = "btn_buyupgradeBrake";
inline constexpr const char* btn_confirm_yes = "btn_confirm_yes";
inline constexpr const char* btn_confirm_no = "btn_confirm_no";
}  // namespace Garage

// The mode selection.
namespace Mode {
inline constexpr const char* btn_oneway = "btn_oneway";
inline constexpr const char* btn_twoway = "btn_twoway";
inline constexpr const char* btn_race = "btn_race";
}  // namespace Mode

// The time selection.
namespace Time {
inline constexpr const char* btn_day = "btn_day";
inline constexpr const char* btn_night = "btn_night";
}  // namespace Time

// The input schemes 1, 2 and 3: the input selection's choice, offered again on the
// options screen.
namespace InputSelection {
inline constexpr const char* btn_inputmode1 = "btn_inputmode1";
inline constexpr const char* btn_inputmode2 = "btn_inputmode2";
inline constexpr const char* btn_inputmode3 = "btn_inputmode3";
}  // namespace InputSelection

// The options screen, from the main menu or paused in a run, and its consent panel.
namespace Options {
inline constexpr const char* btn_cruz = "btn_cruz";  // the close cross
inline constexpr const char* btn_sound = "btn_sound";
inline constexpr const char* btn_music = "btn_music";
inline constexpr const char* btn_framerate = "btn_framerate";  // where the host holds the frame rate
inline constexpr const char* btn_boards = "btn_boards";        // online or local boards, once a server is known
inline constexpr const char* btn_privacy_policy = "btn_privacy_policy";
inline constexpr const char* btn_gdpr_show = "btn_gdpr_show";
inline constexpr const char* btn_gdpr_no = "btn_gdpr_no";
inline constexpr const char* btn_gdpr_revoke = "btn_gdpr_revoke";
}  // namespace Options

// The options screen as a run's pause menu.
namespace Pause {
inline constexpr const char* btn_resume = "btn_resume";
}  // namespace Pause

// The revive offer.
namespace Revive {
inline constexpr const char* btn_coins = "btn_coins";    // revive for coins
inline constexpr const char* btn_reward = "btn_reward";  // revive for a video
inline constexpr const char* btn_skip = "btn_skip";      // end the run
}  // namespace Revive

// The end of a run.
namespace EndOfRun {
inline constexpr const char* btn_doublecoins = "btn_doublecoins";
inline constexpr const char* popup_reward = "popup_reward";  // the doubled coins' popup: a tap closes it
}  // namespace EndOfRun

// The consent popups (GDPR, CCPA, the disclosure).
namespace Consent {
inline constexpr const char* btn_continue = "btn_continue";
inline constexpr const char* btn_decline = "btn_decline";  // the CCPA's only
inline constexpr const char* btn_privacy = "btn_privacy";
}  // namespace Consent

// The run's driving controls: a button, or a wide area of the screen for the same
// action (which of them a layout of hud.json shows depends on the input scheme).
namespace InRun {
inline constexpr const char* btn_accelerate = "btn_accelerate";
inline constexpr const char* area_accelerate = "area_accelerate";
inline constexpr const char* btn_brake = "btn_brake";
inline constexpr const char* area_brake = "area_brake";
inline constexpr const char* btn_left = "btn_left";
inline constexpr const char* area_turn_left = "area_turn_left";
inline constexpr const char* btn_right = "btn_right";
inline constexpr const char* area_turn_right = "area_turn_right";
inline constexpr const char* btn_nitro = "btn_nitro";
inline constexpr const char* btn_horn = "btn_horn";
inline constexpr const char* btn_camara = "btn_camara";
inline constexpr const char* btn_pause = "btn_pause";
}  // namespace InRun

}  // namespace ButtonNames
