#pragma once
// diexiangtong-cli: the window's answers for scripts, pointing tables for every place
// of the gazetteer, and dishes with more than two feeds. Runs in-process: the program,
// the tests and the fuzz target all come through here.

#include <iosfwd>
#include <string>
#include <vector>

#include "guide/calendar.h"

namespace cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitCalculationFailed = 1;  // with the window's own message
inline constexpr int kExitUsage = 2;              // naming the argument

// `arguments` without the program name. Numbers are read with the user's locale
// decimal separator, as the window reads them.
int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);
// The same with a given decimal separator.
int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, const std::string& decimalSeparator);
// The same on a given day as today (北京时间), as a clock set to it would give.
int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, const std::string& decimalSeparator, const guide::CalendarDate& today);

}  // namespace cli
