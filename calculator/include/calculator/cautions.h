#pragma once
// The one table of cautions: each caution's stable code, its place in the order every
// host shows them in, the answer's block it goes into, and the function that decides
// whether it stands and words its sentence. The answer's cautions, their JSON codes and
// engine.d.ts's WarningCode union (tests/test_caution_table.cpp) all come from it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/answer.h"
#include "guide/installer_guide.h"
#include "optics/dish.h"

namespace calculator {

// In the table's order.
enum class CautionKind {
    mainBelowHorizon,
    offsetBelowHorizon,
    dishPastLimits,
    verticalSignDisagrees,
    feedsTooClose,
    beyondRim,
    offsetUnreceivable,
    offsetGainLoss,
    dateOutsideValidity,
};

// The answer's block a caution goes into: the main satellite's (it, the dish and the
// date) or the offset satellite's (it and its pair's second feed; the main block's
// where the answer has no offset satellite).
enum class CautionBlock { main, offset };

// What a caution is decided from: the answer being made (its dish, names, feed width,
// frequency, separator), its guide, and the optics model's place of the second feed
// where the dish is modelled (none past a real dish's sizes, without a pair's feed).
struct CautionFacts {
    const Answer& answer;
    const guide::Guide& guide;
    std::optional<optics::FeedPlace> model;
    // The model's place loses more than optics::kUnreceivableLossDb (diameter known).
    bool unreceivable = false;
};

struct CautionRow {
    CautionKind kind;
    std::string_view code;
    CautionBlock block;
    // The sentence without guide::kCautionPrefix, empty where the caution does not stand.
    std::optional<std::string> (*sentence)(const CautionFacts& facts);
};

// Every caution once, in the order hosts show them, row i of kind CautionKind(i).
extern const std::array<CautionRow, 9> kCautionTable;

// "main_below_horizon", "offset_gain_loss", … as kCautionTable names them.
std::string_view cautionCode(CautionKind kind);

// The cautions that stand, in the table's order, each with its block.
struct PlacedCaution {
    CautionBlock block;
    Warning warning;
};
std::vector<PlacedCaution> cautionList(const CautionFacts& facts);

}  // namespace calculator
