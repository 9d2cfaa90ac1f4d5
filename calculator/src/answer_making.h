#pragma once
// The parts of an Answer the actions make from their texts and from the guide.

#include <string>
#include <string_view>
#include <vector>

#include "calculator/answer.h"

namespace calculator {

// A text just made and the number its digits say, read by the window's number rule
// without the unit ("度", "cm", "°"); no number for "NAN", "INF" or "—".
Shown shownText(std::string text, std::string_view decimalSeparator);

// The number each result text of the window's fields says (shownText), for the texts
// the action wrote into the answer without it.
void completeShownValues(Answer& answer);

// The station fields as the action read them; the place from the address label when it
// names one found.
StationAnswer stationAnswer(const std::string& address, std::string longitude, std::string latitude);

// From answer.guide: the magnetic model at `date`, each satellite's bearings, the feed's
// place and the cautions, worded with the answer's separator and feed width.
// The current table's rows in the slot of a longitude (degrees east), as the answer keeps them.
std::vector<CurrentSatelliteRow> currentRowsAt(double longitude);

void addGuideParts(Answer& answer, const guide::CalendarDate& date);

// The row's lock carrier in a band ("C" or "Ku", any case): its first transponder there;
// nullptr for none.
const LockTransponder* lockTransponderIn(const CurrentSatelliteRow& row, std::string_view band);
bool sameBand(std::string_view a, std::string_view b);

}  // namespace calculator
