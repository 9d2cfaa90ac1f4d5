#pragma once
// The text-only view that also keeps each field's colour and enabled state, for a host
// that draws the window itself (the page): what the Qt form would show, in memory.

#include <array>
#include <string_view>

#include "calculator/text_only_view.h"

namespace calculator {

class TrackingView : public TextOnlyView {
public:
    TrackingView()
    {
        for (const auto& spec : kFieldSpecs) {
            colours_[slot(spec.field)] = spec.initialColour;
            enabled_[slot(spec.field)] = spec.initiallyEnabled;
        }
    }

    void setColour(Field field, FieldColour colour) override { colours_[slot(field)] = colour; }
    void setEnabled(Field field, bool enabled) override { enabled_[slot(field)] = enabled; }

    FieldColour colour(Field field) const { return colours_[slot(field)]; }
    bool enabled(Field field) const { return enabled_[slot(field)]; }

private:
    static std::size_t slot(Field field) { return static_cast<std::size_t>(field); }
    std::array<FieldColour, kFieldCount> colours_{};
    std::array<bool, kFieldCount> enabled_{};
};

// "Window", "ButtonFace", "Fuchsia" or "Red".
constexpr std::string_view colourName(FieldColour colour)
{
    switch (colour) {
    case FieldColour::Window: return "Window";
    case FieldColour::ButtonFace: return "ButtonFace";
    case FieldColour::Fuchsia: return "Fuchsia";
    case FieldColour::Red: return "Red";
    }
    return "Window";
}

}  // namespace calculator
