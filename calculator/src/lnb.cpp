#include "calculator/lnb.h"

#include <algorithm>

#include "answer_making.h"

namespace calculator {

namespace {

constexpr std::array kOscillators{
    LnbOscillator{"ku-universal", "Ku", {9750, 10600}, "9750/10600（双本振）"},
    LnbOscillator{"ku-10750", "Ku", {10750, 0}, "10750（户户通圆极化）"},
    LnbOscillator{"ku-11300", "Ku", {11300, 0}, "11300（单本振）"},
    LnbOscillator{"c-5150", "C", {5150, 0}, "5150"},
};

bool gives(const LnbOscillator& oscillator, int loMhz)
{
    return loMhz > 0 && std::find(oscillator.loMhz.begin(), oscillator.loMhz.end(), loMhz) != oscillator.loMhz.end();
}

const LnbOscillator* giving(std::string_view band, int loMhz)
{
    for (const LnbOscillator* oscillator : oscillatorsFor(band))
        if (gives(*oscillator, loMhz))
            return oscillator;
    return nullptr;
}

const CurrentSatelliteRow* firstRow(const SatelliteAnswer& satellite)
{
    return satellite.current.empty() ? nullptr : &satellite.current.front();
}

}  // namespace

std::span<const LnbOscillator> lnbOscillators() { return kOscillators; }

std::vector<const LnbOscillator*> oscillatorsFor(std::string_view band)
{
    std::vector<const LnbOscillator*> found;
    for (const LnbOscillator& oscillator : kOscillators)
        if (sameBand(oscillator.band, band))
            found.push_back(&oscillator);
    return found;
}

const LnbOscillator* findOscillator(std::string_view id, std::string_view band)
{
    for (const LnbOscillator* oscillator : oscillatorsFor(band))
        if (oscillator->id == id)
            return oscillator;
    return nullptr;
}

bool lockLineFits(const CurrentSatelliteRow& row, std::string_view band, const LnbOscillator& oscillator)
{
    const LockTransponder* carrier = row.absS ? nullptr : lockTransponderIn(row, band);
    return carrier == nullptr || gives(oscillator, carrier->lnbLoMhz);
}

LnbChoice lnbChoice(const Answer& answer, std::string_view band, const LnbOscillator* chosen)
{
    const std::vector<const LnbOscillator*> offered = oscillatorsFor(band);
    if (offered.empty())
        return {};
    const auto named = [](const LnbOscillator& oscillator) {
        const bool closed = oscillator.label.ends_with("）");
        return "本振 " + std::string(oscillator.label) + (closed ? "" : " ") + "的高频头";
    };
    LnbChoice choice;
    if (chosen != nullptr && sameBand(chosen->band, band)) {
        choice.oscillator = chosen;
        choice.assumed = false;
        choice.sentence = "按你选的" + named(*chosen) + "。";
    } else if (offered.size() == 1) {
        choice.oscillator = offered.front();
        choice.sentence = "按" + named(*offered.front()) + "：" + std::string(offered.front()->band)
            + " 波段的高频头几乎都是这一种。";
    } else {
        const CurrentSatelliteRow* row = firstRow(answer.main);
        const LockTransponder* carrier = row != nullptr && !row->absS ? lockTransponderIn(*row, band) : nullptr;
        const LnbOscillator* fromCarrier = carrier != nullptr ? giving(band, carrier->lnbLoMhz) : nullptr;
        const LnbOscillator* fromNotes = nullptr;
        if (row != nullptr && carrier == nullptr)
            for (const CircularBand& circular : row->circularBands)
                if (sameBand(circular.band, band) && fromNotes == nullptr)
                    fromNotes = giving(band, circular.lnbLoMhz);
        if (fromCarrier != nullptr) {
            choice.oscillator = fromCarrier;
            choice.sentence = "按" + named(*fromCarrier) + "：该星的锁星载波是按它给的。";
        } else if (fromNotes != nullptr) {
            choice.oscillator = fromNotes;
            choice.sentence = "按" + named(*fromNotes) + "：该星的资料写的是这种高频头。";
        } else {
            choice.oscillator = offered.front();
            choice.sentence = "按最常见的" + named(*offered.front()) + "。";
        }
    }
    for (const auto& [satellite, role] :
         {std::pair{&answer.main, "主星"}, {answer.offset ? &*answer.offset : nullptr, "偏星"}}) {
        const CurrentSatelliteRow* row = satellite != nullptr ? firstRow(*satellite) : nullptr;
        if (row == nullptr || lockLineFits(*row, band, *choice.oscillator))
            continue;
        choice.sentence += std::string(role) + "的锁星参考是给本振 "
            + std::to_string(lockTransponderIn(*row, band)->lnbLoMhz) + " 的高频头的，不列出。";
    }
    return choice;
}

}  // namespace calculator
