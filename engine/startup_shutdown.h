#pragma once

// The sequences every host runs the same way: the start-up at the window's first show, the
// send path of a typed line, and the shutdown at close.

#include <string>
#include <vector>

#include "engine/dialogue.h"

namespace tobrin {

/// Seeds the random source, loads the knowledge files of the current directory, brings up
/// the character and gives the conversation its start values. Throws TobrinError when a
/// knowledge file cannot be read; the remaining steps do not run then.
void RunStartup(Dialogue& d);

/// Sends the text of the input line: answered whole, or, when it holds a comma, in two
/// halves (before the first comma, then from it on) under one echo and one separator.
/// A send that arrives while a turn runs is held and answered after it.
void SendLine(Dialogue& d);

/// Writes "dict.ai" (with learning on), "rozmowa.log" and "generate.ai" (with learning on)
/// and frees the tables. Returns one message per file that could not be written. With
/// writeFiles false (the folder belongs to another program) nothing is written.
std::vector<std::string> RunShutdown(Dialogue& d, bool writeFiles = true);

}  // namespace tobrin
