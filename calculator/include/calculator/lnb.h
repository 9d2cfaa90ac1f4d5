#pragma once
// The LNB's local oscillator (本振) a band is commonly received with in China, the one a
// dish's answer assumes, and which lock lines it keeps: a lock line names its carrier's
// local oscillator (lockLine), and a receiver set for another finds nothing there.
//
// Every value offered is one of Debian's libdvbv5-0 1.22.1-5+b2 LNB table
// (/usr/lib/x86_64-linux-gnu/libdvbv5.so.0.0.0, listed by dvb-tools' `dvbv5-scan -l help`):
// EXTENDED 9750 below 11700 MHz / 10600 above, L10750, L11300, C-BAND 5150. That they are
// the common ones here: "下行频率与高频头的关系" (http://bbs.superic.com/archiver/?tid-1956.html,
// read 2027-01-03) — the dual 9750/10600 LNB for 113°E, a single 11300 one (PBI-1040) for
// 76.5°E's 12.73 GHz, C band LNBs "多为5150Mhz，比较固定"; 10750 for 户户通's circular LNB
// is the current table's (tools/current-satellites/notes.json, 中星9号's sources). C has
// that one value only, so C offers no choice.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "calculator/answer.h"

namespace calculator {

struct LnbOscillator {
    std::string_view id;        // "ku-universal", "ku-10750", "ku-11300", "c-5150"
    std::string_view band;      // "Ku" or "C"
    std::array<int, 2> loMhz;   // a dual LNB's low and high; a single one's, then 0
    std::string_view label;     // as the choice shows it: "9750/10600（双本振）"
};

// Every one offered, Ku's first, the commonest of a band first in it.
std::span<const LnbOscillator> lnbOscillators();

// The band's ("Ku" or "C", any case), in lnbOscillators' order; empty for another band.
std::vector<const LnbOscillator*> oscillatorsFor(std::string_view band);

// By id, of the band; nullptr for none or one of another band.
const LnbOscillator* findOscillator(std::string_view id, std::string_view band);

// Whether the row's lock line for the band is for this LNB: a row whose lock carrier in
// the band has another local oscillator (the universal LNB has two) is not — its line is
// hidden; a row with no carrier in the band says so in its line (or names the other
// band's carrier) and keeps it.
bool lockLineFits(const CurrentSatelliteRow& row, std::string_view band, const LnbOscillator& oscillator);

// The local oscillator for the main satellite in the band and the sentence on it: the
// user's choice (chosen, of the band), else the one the slot's first current row gives,
// by its lock carrier in the band or its notes (户户通's circular 10750), else the band's
// commonest. The sentence says which and why, and when a lock line is hidden for it:
//   "本振按 9750/10600（双本振）的高频头：该星的锁星载波是按它给的。"
//   "按你选的本振 11300（单本振）的高频头；主星的锁星参考是给本振 10600 的高频头的，不列出。"
struct LnbChoice {
    const LnbOscillator* oscillator = nullptr;
    bool assumed = true;  // not the user's
    std::string sentence;
};
// Empty oscillator (and sentence) for a band other than C and Ku.
LnbChoice lnbChoice(const Answer& answer, std::string_view band, const LnbOscillator* chosen);

}  // namespace calculator
