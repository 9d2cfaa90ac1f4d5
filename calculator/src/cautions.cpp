#include "calculator/cautions.h"

#include "calculator/dish_answer.h"
#include "guide/wording.h"

namespace calculator {

namespace {

using Sentence = std::optional<std::string>;

// The model's place where the offset satellite is received there.
const optics::FeedPlace* received(const CautionFacts& facts)
{
    return facts.model && !facts.unreceivable ? &*facts.model : nullptr;
}

const std::string& separatorOf(const CautionFacts& facts) { return facts.answer.decimalSeparator; }

Sentence mainBelowHorizon(const CautionFacts& facts)
{
    if (!guide::isBelowHorizon(facts.guide.main))
        return std::nullopt;
    return guide::belowHorizonCaution(false, facts.guide.main, separatorOf(facts));
}

Sentence offsetBelowHorizon(const CautionFacts& facts)
{
    if (!facts.guide.offset || !guide::isBelowHorizon(*facts.guide.offset))
        return std::nullopt;
    return guide::belowHorizonCaution(true, *facts.guide.offset, separatorOf(facts));
}

Sentence dishPastLimits(const CautionFacts& facts)
{
    const std::optional<optics::Dish>& dish = facts.answer.dish;
    if (!dish || !dish->pastLimit)
        return std::nullopt;
    return pastLimitSentence(*dish, facts.answer.dishNames, separatorOf(facts));
}

// Against the model's place; not for an offset dish, which the window's fields do not describe.
Sentence verticalSignDisagrees(const CautionFacts& facts)
{
    const optics::FeedPlace* model = received(facts);
    if (!model || !facts.guide.feed || facts.answer.dish->type == optics::DishType::offset
        || !guide::verticalSignsDisagree(facts.guide.feed->windowGeometry.verticalShift, model->up))
        return std::nullopt;
    return guide::verticalSignCaution();
}

Sentence feedsTooClose(const CautionFacts& facts)
{
    const optics::FeedPlace* model = received(facts);
    if (!model || !(model->distance < facts.answer.feedWidthCm))
        return std::nullopt;
    return feedsTooCloseSentence(model->distance, facts.answer.feedWidthCm, separatorOf(facts));
}

Sentence beyondRim(const CautionFacts& facts)
{
    const optics::FeedPlace* model = received(facts);
    if (!model)
        return std::nullopt;
    const std::optional<double> reach = rimReach(*facts.answer.dish);
    if (!reach || !(model->distance > *reach))
        return std::nullopt;
    return beyondRimSentence(model->distance, *facts.answer.dish, separatorOf(facts));
}

Sentence offsetUnreceivable(const CautionFacts& facts)
{
    if (!facts.unreceivable)
        return std::nullopt;
    return unreceivableSentence();
}

// The loss grows fast with the diameter: not told of one only assumed.
Sentence offsetGainLoss(const CautionFacts& facts)
{
    const Answer& answer = facts.answer;
    if (!received(facts) || !answer.feed || !answer.feed->place || answer.dish->diameterAssumed
        || !(answer.feed->place->gainLossDb > optics::kGainLossCautionDb))
        return std::nullopt;
    return gainLossSentence(answer.feed->place->gainLossDb, answer.frequencyGhz, separatorOf(facts));
}

Sentence dateOutsideValidity(const CautionFacts& facts)
{
    if (facts.guide.magnetic.withinValidity)
        return std::nullopt;
    return guide::validityCaution(facts.guide.magnetic.decimalYear);
}

}  // namespace

// Constant-initialised: other files' statics may read it.
constinit const std::array<CautionRow, 9> kCautionTable{{
    {CautionKind::mainBelowHorizon, "main_below_horizon", CautionBlock::main, mainBelowHorizon},
    {CautionKind::offsetBelowHorizon, "offset_below_horizon", CautionBlock::offset, offsetBelowHorizon},
    {CautionKind::dishPastLimits, "dish_past_limits", CautionBlock::main, dishPastLimits},
    {CautionKind::verticalSignDisagrees, "vertical_sign_disagrees", CautionBlock::offset, verticalSignDisagrees},
    {CautionKind::feedsTooClose, "feeds_too_close", CautionBlock::offset, feedsTooClose},
    {CautionKind::beyondRim, "beyond_rim", CautionBlock::offset, beyondRim},
    {CautionKind::offsetUnreceivable, "offset_unreceivable", CautionBlock::offset, offsetUnreceivable},
    {CautionKind::offsetGainLoss, "offset_gain_loss", CautionBlock::offset, offsetGainLoss},
    {CautionKind::dateOutsideValidity, "date_outside_validity", CautionBlock::main, dateOutsideValidity},
}};

std::string_view cautionCode(CautionKind kind) { return kCautionTable[static_cast<std::size_t>(kind)].code; }

std::vector<PlacedCaution> cautionList(const CautionFacts& facts)
{
    std::vector<PlacedCaution> list;
    for (const CautionRow& row : kCautionTable)
        if (std::optional<std::string> sentence = row.sentence(facts))
            list.push_back({row.block, {std::string(row.code), std::move(*sentence)}});
    return list;
}

}  // namespace calculator
