#pragma once
// What the actions need from the main window, and nothing more. The Qt window
// implements it on real widgets; tests implement it on a recording model.

#include <string>
#include <string_view>

#include "calculator/fields.h"

namespace calculator {

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    virtual std::string text(Field field) const = 0;
    virtual void setText(Field field, std::string_view text) = 0;
    // On the label `address` the colour is its background.
    virtual void setColour(Field field, FieldColour colour) = 0;
    virtual void setEnabled(Field field, bool enabled) = 0;
    virtual bool isWeizhiChecked() const = 0;

    // Modal, centred, the application title as caption, no icon, one "OK" that Enter
    // and Esc press; the text exactly as given. Returns when closed.
    virtual void showInformation(std::string_view text) = 0;
    // The error box for an error that ends an action: stop icon, the application title
    // as caption, one OK. The text already carries its final ".".
    virtual void showError(std::string_view text) = 0;
    // The system alert sound.
    virtual void alertSound() = 0;
    // The About box, modally.
    virtual void showAboutBox() = 0;
};

}  // namespace calculator
