#pragma once
// The checks every lab's command line makes on its options, so `vyrcity flight` and
// `vyrcity drive` refuse the same bad input in the same words. Each check returns an empty
// string when the value is fine, or the message (naming the option) the lab prints before it
// exits with code 2.

#include <string>

namespace vyr {

// A template name that is a plain file name (letters, digits, _ and -, at most 64): nothing
// that could leave the asset folder it is looked up in. `what` names it in the message ("an
// aircraft", "a vehicle").
std::string checkLabName(const std::string& option, const std::string& name, const char* what);

// --seconds: a finite number above 0 and at most `most`, written to `out` when it is one.
std::string checkLabSeconds(const std::string& text, double most, double& out);

// --csv: the trace file's folder must exist (an empty path is the working folder).
std::string checkTraceFolder(const std::string& csv);

} // namespace vyr
