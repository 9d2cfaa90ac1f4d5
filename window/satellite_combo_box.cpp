#include "satellite_combo_box.h"

#include <QAbstractItemView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <optional>

#include "data/satellite_catalogue.h"

namespace {

constexpr int kVisibleRows = 8;

char32_t firstCodePoint(const QString& text)
{
    if (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(0), text.at(1));
    return text.at(0).unicode();
}

// A key that enters text, as opposed to a shortcut or a control key (Enter, Escape).
bool isTypedCharacter(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && QChar::isPrint(firstCodePoint(text));
}

bool isPlainBackspace(const QKeyEvent* event)
{
    // Ctrl+Backspace deletes a word: an ordinary edit, left to the line edit.
    return event->key() == Qt::Key_Backspace
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

SatelliteComboBox::SatelliteComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Qt's inline completer neither searches from the top for the text up to the
    // selection nor knows when the row is already chosen; completion is done here.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(kVisibleRows);
    for (const std::string_view row : data::kSatelliteCatalogue)
        addItem(QString::fromUtf8(row.data(), static_cast<qsizetype>(row.size())));
    // Filling an empty combo box chooses its first row; the selector starts with none,
    // and with an empty text.
    setCurrentIndex(-1);
    setEditText(QString());

    // Events sent straight to the line edit or to the open list bypass keyPressEvent.
    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!rewriting_)
            reportTextChange();
    });
}

void SatelliteComboBox::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event))
        QComboBox::keyPressEvent(event);
}

void SatelliteComboBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!handleInputMethod(event))
        QComboBox::inputMethodEvent(event);
}

bool SatelliteComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() || (watched == view() && view()->isVisible())) {
        if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
            return true;
        if (watched == lineEdit() && event->type() == QEvent::InputMethod
            && handleInputMethod(static_cast<QInputMethodEvent*>(event)))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

bool SatelliteComboBox::handleKey(QKeyEvent* event)
{
    if (isPlainBackspace(event)) {
        // QLineEdit::backspace deletes the selection, or else the character before the caret.
        editAndReport([this] { lineEdit()->backspace(); });
    } else if (isTypedCharacter(event)) {
        typeCharacters(event->text());
    } else {
        return false;
    }
    event->accept();
    return true;
}

bool SatelliteComboBox::handleInputMethod(QInputMethodEvent* event)
{
    // Only commits are typing; composition and replacements of text around the caret are
    // ordinary edits of the line edit.
    if (event->commitString().isEmpty() || event->replacementLength() != 0)
        return false;
    // End the composition first, so that no composition text stands beside the completion.
    QInputMethodEvent endComposition;
    lineEdit()->event(&endComposition);
    typeCharacters(event->commitString());
    if (!event->preeditString().isEmpty()) {
        QInputMethodEvent composition(event->preeditString(), event->attributes());
        lineEdit()->event(&composition);
    }
    event->accept();
    return true;
}

void SatelliteComboBox::typeCharacters(const QString& characters)
{
    // An input method may commit a whole word; each of its characters is typed in turn.
    for (qsizetype at = 0; at < characters.size();) {
        const qsizetype width = firstCodePoint(characters.mid(at, 2)) > 0xFFFF ? 2 : 1;
        typeCharacter(characters.mid(at, width));
        at += width;
    }
}

void SatelliteComboBox::typeCharacter(const QString& character)
{
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    // What was typed so far ends at the selection, or at the caret when nothing is selected.
    const int typedEnd = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString typed = text.left(typedEnd) + character;
    if (const int row = firstRowStartingWith(typed); row >= 0)
        completeTo(row, typed.size());
    else
        editAndReport([edit, &character] { edit->insert(character); });
}

int SatelliteComboBox::firstRowStartingWith(const QString& prefix) const
{
    // The rows are the satellite list in its order, so the list's own search answers.
    const std::optional<std::size_t> row = data::completeSatellite(prefix.toStdString());
    return row ? static_cast<int>(*row) : -1;
}

void SatelliteComboBox::completeTo(int row, qsizetype typedLength)
{
    QLineEdit* edit = lineEdit();
    const QString rowText = itemText(row);
    const bool alreadyShown = row == currentIndex() && edit->text() == rowText;
    {
        const QScopedValueRollback quiet(rewriting_, true);
        setCurrentIndex(row);
        if (edit->text() != rowText)
            edit->setText(rowText);
    }
    // The caret stays after the typed text; the completed remainder is selected.
    const auto rowLength = static_cast<int>(rowText.size());
    const int caret = static_cast<int>(std::min(typedLength, rowText.size()));
    if (caret < rowLength)
        edit->setSelection(rowLength, caret - rowLength);
    else
        edit->setCursorPosition(rowLength);
    if (view()->isVisible())
        view()->setCurrentIndex(model()->index(row, modelColumn()));
    if (!alreadyShown)
        emit textChangedByUser(rowText);
}

void SatelliteComboBox::editAndReport(const std::function<void()>& edit)
{
    {
        const QScopedValueRollback quiet(rewriting_, true);
        edit();
    }
    reportTextChange();
}

void SatelliteComboBox::reportTextChange()
{
    forgetChosenRowUnlessShown();
    emit textChangedByUser(lineEdit()->text());
}

void SatelliteComboBox::forgetChosenRowUnlessShown()
{
    // An edited text no longer stands for the chosen row, so completing to that row
    // again must run the handler. QComboBox clears the text when no row is chosen; the
    // edited text, caret and selection are put back.
    const int chosen = currentIndex();
    QLineEdit* edit = lineEdit();
    if (chosen < 0 || itemText(chosen) == edit->text())
        return;
    const QString text = edit->text();
    const int caret = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectionLength();

    const QSignalBlocker silent(edit);
    setCurrentIndex(-1);
    edit->setText(text);
    if (selectionLength > 0 && caret == selectionStart)
        edit->setSelection(selectionStart + selectionLength, -selectionLength);
    else if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(caret);
}
