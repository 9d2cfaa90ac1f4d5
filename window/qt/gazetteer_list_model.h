#pragma once
// The gazetteer rows as a list model, read in place: no copy of the rows is made, and
// a row's text is only converted when a view asks for it.

#include <QAbstractListModel>

namespace data {
class Gazetteer;
}

class GazetteerListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit GazetteerListModel(const data::Gazetteer& gazetteer, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const data::Gazetteer& gazetteer_;
};
