#pragma once

#include <string>

// Compound files as another program's reader sees them: olefile, run by /usr/bin/python3.

// What a shell command writes to its standard output.
std::string RunCommand(const std::string& command);
// One line per entry, sorted by path after the root's: "root <class id>", then "stream <path> <hex bytes>" or
// "storage <path> <class id>" (nothing after the space for an unset class id); control characters in names
// escaped as \xNN, errors of the reader included.
std::string OlefileListing(const std::string& path);
