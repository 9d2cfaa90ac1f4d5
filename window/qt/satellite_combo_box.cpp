#include "satellite_combo_box.h"

// Provisional: plain QComboBox behaviour until the completion rules are in.
SatelliteComboBox::SatelliteComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    connect(this, &QComboBox::editTextChanged, this, &SatelliteComboBox::textChangedByUser);
}
