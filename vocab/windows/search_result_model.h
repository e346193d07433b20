#pragma once

#include "vocab/words/word_search.h"

#include <QAbstractTableModel>
#include <QFont>

namespace tangora {

class WordStore;

// The rows of the result grid: one per matching entry, texts decoded only when shown, so a
// search that lists a whole bank costs no more than the scan. With no match the grid holds one
// empty row.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SearchResultModel(const WordStore &store, QObject *parent = nullptr);

    void setResult(SearchResult result);
    // The face of the meaning column; the headword and reading columns are drawn in the
    // grid's own.
    void setMeaningFont(const QFont &font);
    const SearchResult &result() const { return result_; }
    // The entry a row lists; 0 for the empty row of a search that found nothing.
    int entryAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const WordStore &store_;
    SearchResult result_;
    QVariant meaningFont_;
};

} // namespace tangora
