#pragma once
// The program's two windows as start-up makes them. The main window is shown at once;
// the About box, which its first frame does not show, is built hidden right after that
// frame has been painted, and in any case before the first input event is delivered.

#include <QObject>
#include <memory>

#include "about.h"
#include "message_dialogs.h"
#include "sdimain.h"

class ProgramWindows : public QObject {
    Q_OBJECT

public:
    ProgramWindows();
    ~ProgramWindows() override;

    void show();
    TSDIAppForm& form() { return form_; }
    // Null until built.
    TAboutBox* aboutBox() const { return aboutBox_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAboutBox();

    std::unique_ptr<TAboutBox> aboutBox_;
    SystemDialogs dialogs_;
    TSDIAppForm form_;
};
