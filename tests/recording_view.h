#pragma once
// A MainWindowView on plain memory that records every call in order, for tests of
// the actions without widgets.

#include <array>
#include <string>
#include <vector>

#include "window/main_window_view.h"
#include "window/sdimain_actions.h"

class RecordingView : public window::MainWindowView {
public:
    RecordingView();

    std::string text(window::Field field) const override;
    void setText(window::Field field, std::string_view text) override;
    void setColour(window::Field field, window::FieldColour colour) override;
    void setEnabled(window::Field field, bool enabled) override;
    bool isWeizhiChecked() const override { return weizhiChecked; }
    void showInformation(std::string_view text) override;
    void showError(std::string_view text) override;
    void alertSound() override;
    void showAboutBox() override;

    // The user types into a field: its text changes without going through the log.
    void type(window::Field field, std::string_view text);
    // A click on a radio button: only the one that becomes checked runs its handler.
    void clickRadio(window::Field button, window::SdiMainActions& actions);

    window::FieldColour colour(window::Field field) const { return colours[index(field)]; }
    bool enabled(window::Field field) const { return enables[index(field)]; }

    // "name=text" for each setText, "colour name", "enabled name", "alert",
    // "information:<text>", "error:<text>", "about".
    std::vector<std::string> log;
    // Names of the fields written by setText, in order.
    std::vector<std::string> writtenFields() const;
    void clearLog() { log.clear(); }

    bool weizhiChecked = true;

private:
    static std::size_t index(window::Field field) { return static_cast<std::size_t>(field); }
    std::array<std::string, window::kFieldCount> texts;
    std::array<window::FieldColour, window::kFieldCount> colours{};
    std::array<bool, window::kFieldCount> enables{};
};
