#include <cctype>

#include "answer_making.h"
#include "data/current_satellites.h"
#include "guide/number_text.h"

namespace calculator {

namespace {

std::string_view polarisationWord(char polarisation)
{
    switch (polarisation) {
    case 'H':
        return "水平";
    case 'V':
        return "垂直";
    case 'L':
        return "左旋";
    case 'R':
        return "右旋";
    }
    return "";
}

std::string transponderWords(const LockTransponder& transponder, std::string_view decimalSeparator)
{
    return guide::plainText(transponder.frequencyMhz / 1000, 3, decimalSeparator) + " GHz "
        + std::string(polarisationWord(transponder.polarisation)) + " 符码率 "
        + guide::plainText(transponder.symbolRateKs, 3, decimalSeparator) + " 本振 " + std::to_string(transponder.lnbLoMhz);
}

const LockTransponder* firstIn(const CurrentSatelliteRow& row, std::string_view band)
{
    return lockTransponderIn(row, band);
}

}  // namespace

bool sameBand(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

const LockTransponder* lockTransponderIn(const CurrentSatelliteRow& row, std::string_view band)
{
    for (const LockTransponder& transponder : row.transponders)
        if (sameBand(transponder.band, band))
            return &transponder;
    return nullptr;
}

std::vector<CurrentSatelliteRow> currentRowsAt(double longitude)
{
    std::vector<CurrentSatelliteRow> rows;
    for (const data::CurrentSatellite* satellite : data::currentSatellitesAt(longitude)) {
        CurrentSatelliteRow row{std::string(satellite->name), satellite->longitude, {}, std::string(satellite->use),
                                std::string(satellite->checked), {}, std::string(satellite->notice), {},
                                satellite->absS};
        for (const std::string_view band : satellite->bands)
            row.bands.emplace_back(band);
        for (const data::CurrentTransponder& transponder : satellite->transponders)
            row.transponders.push_back({std::string(transponder.band), transponder.frequencyMhz,
                                        transponder.polarisation, transponder.symbolRateKs, transponder.lnbLoMhz});
        for (const data::CircularBand& circular : satellite->circularBands)
            row.circularBands.push_back({std::string(circular.band), circular.lnbLoMhz});
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string lockLine(const CurrentSatelliteRow& row, std::string_view band, std::string_view decimalSeparator)
{
    if (row.absS)
        return "户户通为 ABS-S 制式，普通接收机和寻星仪锁不上，暂无锁星参考";
    if (const LockTransponder* transponder = firstIn(row, band))
        return "锁星参考：" + transponderWords(*transponder, decimalSeparator);
    const std::string_view other = sameBand(band, "C") ? "Ku" : sameBand(band, "Ku") ? "C" : "";
    if (const LockTransponder* transponder = other.empty() ? nullptr : firstIn(row, other))
        return std::string(sameBand(band, "C") ? "C" : "Ku") + " 波段暂无锁星参考；" + std::string(other)
            + " 波段锁星参考：" + transponderWords(*transponder, decimalSeparator);
    return "暂无锁星参考";
}

std::string circularLnbLine(const CurrentSatelliteRow& row, std::string_view band)
{
    const auto sentence = [](int lnbLoMhz) {
        return "圆极化：高频头不用转（本振 " + std::to_string(lnbLoMhz) + " 的圆极化高频头）";
    };
    const LockTransponder* first = firstIn(row, band);
    if (first == nullptr) {
        for (const CircularBand& circular : row.circularBands)
            if (sameBand(circular.band, band))
                return sentence(circular.lnbLoMhz);
        return {};
    }
    for (const LockTransponder& transponder : row.transponders)
        if (sameBand(transponder.band, band) && transponder.polarisation != 'L' && transponder.polarisation != 'R')
            return {};
    return sentence(first->lnbLoMhz);
}

}  // namespace calculator
