/*
 * Serves the gazetteer's rows to Qt views as a flat, read-only list, calling the source function
 * anew for each request.
 */
#include "gazetteer_list_model.h"

#include "data/gazetteer.h"

GazetteerListModel::GazetteerListModel(GazetteerSource gazetteer, QObject* parent)
    : QAbstractListModel(parent), gazetteer_(gazetteer)
{
}

int GazetteerListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(gazetteer_().rows().size());
}

QVariant GazetteerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const std::string_view row = gazetteer_().rows()[static_cast<std::size_t>(index.row())];
    return QString::fromUtf8(row.data(), static_cast<qsizetype>(row.size()));
}
