#pragma once
// An editable satellite selector holding the built-in satellite list. It completes
// typed text to the first row from the top that starts with it, and reports each change
// of its text that must update the satellite's longitude.

#include <QComboBox>

#include <functional>

class QInputMethodEvent;
class QKeyEvent;

class SatelliteComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit SatelliteComboBox(QWidget* parent = nullptr);

signals:
    // The text changed by a choice from the list, by completion or by any edit (typing,
    // Backspace, Delete, cut, paste). Not emitted when completion only rewrites the row
    // that is already chosen. Every typed character and every Backspace emits once, even
    // when the text stays the same.
    void textChangedByUser(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* event);
    bool handleInputMethod(QInputMethodEvent* event);
    void typeCharacters(const QString& characters);
    void typeCharacter(const QString& character);
    int firstRowStartingWith(const QString& prefix) const;
    void completeTo(int row, qsizetype typedLength);
    void editAndReport(const std::function<void()>& edit);
    void reportTextChange();
    void forgetChosenRowUnlessShown();

    // Set while this class rewrites the text itself and reports the change on its own.
    bool rewriting_ = false;
};
