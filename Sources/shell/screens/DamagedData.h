#pragma once
// Game data that is missing or damaged is said to the player instead of leaving a black, blank or
// dead screen. A report waits until nothing covers the screen (the logos), then a message box
// tells it. Data the game cannot go on without (the main menu, the first player's name prompt, the
// game panel, a place's scene or script, the texts, the fonts, the initialisation file, the
// phrase table, the hint types, the message boxes) makes a fatal report: from it on no player
// file is written, and OK (or closing the window) ends the program, which says so on the terminal
// and ends with status 1. Where the box cannot be drawn (its form missing, or its words or its
// button's word lacking their fonts) the program ends at once the same way.

#include <string>

// What the box says of data the game goes on without: a screen (or mini-game) that is not shown,
// or pictures or sounds missed; the last two are told once a run, whichever picture or sound.
enum class MissedPart { kScreen, kPicture, kSound };

// Logs that `what` is missing or damaged in the game data (`what` names it with its part, as in
// "the place location_1: its scene \"levels\\location_1\\location_1\"") and keeps the report for
// the player. One report a `what`; a later fatal one makes it fatal.
void ReportDamagedData(const std::string& what, bool fatal, MissedPart missed = MissedPart::kScreen);
// The same for a screen whose form cannot be had.
void ReportUnbuiltScreen(const std::string& screen, bool fatal);
// From now on (or no longer), a picture or a sound that the engine could not have is reported.
void ListenForMissedPicturesAndSounds(bool listen);

// Shows the first waiting report, if any; called each frame once the screen is the player's.
void ShowDamagedDataReports();
// Ends the program now when a fatal report waits and no box can say it: called at start-up, so
// that a game that cannot say why it ends does not show its logos first.
void EndAtOnceWhenNoBoxCanTell();
// A fatal report was made: the game cannot go on and writes no player file any more.
bool IsGameDataFatal();
// Why the program must end, or empty.
const std::string& GetShellFailure();
// Forgets every report and the failure (a game made again, in tests).
void ResetDamagedDataReports();
