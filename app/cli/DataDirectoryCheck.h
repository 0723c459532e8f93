#pragma once

#include <string>

// Why the program cannot keep its data in `directory` (--data-dir, or the default), or
// empty text when it can; a directory that is not there yet is made. Checked at start,
// before anything is read: a game that cannot save would otherwise play on and lose it
// all.
std::string dataDirectoryProblem(const std::string& directory);
