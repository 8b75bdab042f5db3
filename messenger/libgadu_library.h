#pragma once

// The real Gadu-Gadu library behind our interface.

#include <memory>
#include <ostream>

#include "messenger/gadu_library.h"

namespace tobrin::messenger {

/// Returns the library. trace: where its debug trace goes, filtered (null: nowhere).
/// Ignores SIGPIPE for the process: the library writes to sockets without guarding that.
/// One at a time: the library's trace hook is global.
std::unique_ptr<GaduLibrary> MakeLibgadu(std::ostream* trace);

}  // namespace tobrin::messenger
