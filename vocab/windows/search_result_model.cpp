#include "vocab/windows/search_result_model.h"

#include "common/text/gbk_text.h"
#include "vocab/words/word_store.h"

namespace tangora {

SearchResultModel::SearchResultModel(const WordStore &store, QObject *parent)
    : QAbstractTableModel(parent), store_(store)
{}

void SearchResultModel::setResult(SearchResult result)
{
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

int SearchResultModel::entryAt(int row) const
{
    return row >= 0 && row < int(result_.entries.size()) ? result_.entries[size_t(row)] : 0;
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max<int>(1, int(result_.entries.size()));
}

int SearchResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

void SearchResultModel::setMeaningFont(const QFont &font) { meaningFont_ = font; }

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole) {
        return index.column() == 2 ? meaningFont_ : QVariant();
    }
    if (role != Qt::DisplayRole || index.row() >= int(result_.entries.size())) {
        return {};
    }
    const int k = result_.entries[size_t(index.row())];
    switch (index.column()) {
    case 0:
        return orv::fromGbk(store_.headword(k));
    case 1:
        return orv::fromGbk(store_.readingOrHeadword(k));
    case 2:
        return orv::fromGbk(store_.meaning(k));
    }
    return {};
}

} // namespace tangora
