#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace salonpack {

// The usage text of salon-pack.
std::string Usage();

// Runs one salon-pack command line (the arguments after the program name) and
// returns the exit code: 0 done, 1 failed with one log line, 2 bad usage (the
// usage text goes to err). Results are printed to out.
int RunPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace salonpack
