#include "calculator/text_only_view.h"

namespace calculator {

TextOnlyView::TextOnlyView() : weizhiChecked_(kInitiallyCheckedRadioButton == Field::RB_weizhi)
{
    for (const auto& spec : kFieldSpecs) {
        const bool holdsText = spec.kind != FieldKind::Button && spec.kind != FieldKind::RadioButton;
        if (holdsText)
            texts_[index(spec.field)].assign(spec.initialText);
    }
}

void TextOnlyView::showInformation(std::string_view text)
{
    messages_.push_back({Message::Kind::Information, std::string(text)});
}

void TextOnlyView::showError(std::string_view text) { messages_.push_back({Message::Kind::Error, std::string(text)}); }

}  // namespace calculator
