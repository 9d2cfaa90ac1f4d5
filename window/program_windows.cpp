#include "program_windows.h"

#include <QCoreApplication>
#include <QEvent>

ProgramWindows::ProgramWindows() : form_(dialogs_) {}

ProgramWindows::~ProgramWindows()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void ProgramWindows::show()
{
    // Watches every event until the About box is built: the main window's first paint
    // and any input that might come before it.
    QCoreApplication::instance()->installEventFilter(this);
    form_.show();
}

bool ProgramWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->isInputEvent() || event->type() == QEvent::InputMethod)
        buildAboutBox();
    else if (watched == &form_ && event->type() == QEvent::Paint)
        // Queued: it runs once the painted frame has gone to the screen.
        QMetaObject::invokeMethod(this, &ProgramWindows::buildAboutBox, Qt::QueuedConnection);
    return false;
}

void ProgramWindows::buildAboutBox()
{
    if (aboutBox_)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    aboutBox_ = std::make_unique<TAboutBox>();
    dialogs_.setAboutBox(*aboutBox_);
}
