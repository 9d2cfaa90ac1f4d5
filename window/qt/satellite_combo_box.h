#pragma once
// An editable satellite selector that completes typed text to its rows the way the
// program's users expect, and reports each change of its text that must update the
// satellite's longitude.

#include <QComboBox>

class SatelliteComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit SatelliteComboBox(QWidget* parent = nullptr);

signals:
    // The text changed by a choice from the list, by completion or by typing; not
    // emitted when completion only rewrites the row that is already chosen.
    void textChangedByUser(const QString& text);
};
