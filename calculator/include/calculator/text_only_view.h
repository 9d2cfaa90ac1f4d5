#pragma once
// The main window without a screen: the fields' texts in memory and the messages the
// actions show, in order. Colours, enabled states, the alert sound and the About box
// have no effect. For programs that run the window's actions without a toolkit.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/main_window_view.h"

namespace calculator {

class TextOnlyView : public MainWindowView {
public:
    struct Message {
        enum class Kind { Information, Error } kind;
        std::string text;  // as the dialog would show it
    };

    TextOnlyView();

    std::string text(Field field) const override { return texts_[index(field)]; }
    void setText(Field field, std::string_view text) override { texts_[index(field)].assign(text); }
    void setColour(Field, FieldColour) override {}
    void setEnabled(Field, bool) override {}
    bool isWeizhiChecked() const override { return weizhiChecked_; }
    void showInformation(std::string_view text) override;
    void showError(std::string_view text) override;
    void alertSound() override {}
    void showAboutBox() override {}

    // Which radio button is checked; the handlers that switch the dish fields run apart.
    void setWeizhiChecked(bool checked) { weizhiChecked_ = checked; }

    const std::vector<Message>& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }

private:
    static std::size_t index(Field field) { return static_cast<std::size_t>(field); }
    std::array<std::string, kFieldCount> texts_;
    std::vector<Message> messages_;
    bool weizhiChecked_;
};

}  // namespace calculator
