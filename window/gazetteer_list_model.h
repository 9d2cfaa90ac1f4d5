#pragma once
// The gazetteer rows as a list model, read in place: no copy of the rows is made, and
// a row's text is only converted when a view asks for it. The gazetteer itself is
// fetched when a view first asks, so that the built-in one is read and indexed on
// first use rather than at start.

#include <QAbstractListModel>

namespace data {
class Gazetteer;
}

class GazetteerListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using GazetteerSource = const data::Gazetteer& (*)();
    explicit GazetteerListModel(GazetteerSource gazetteer, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    GazetteerSource gazetteer_;
};
