#pragma once

#include "vocab/words/word_search.h"

#include <QAbstractTableModel>
#include <QFont>

namespace tangora {

class BrowseSession;
class WordStore;

// The rows of the result grid: one per matching entry, texts decoded only when shown, so a
// search that lists a whole bank costs no more than the scan. With no match the grid holds one
// empty row. The cell of an entry's kana gives its accent (AccentMarkDelegate::accentTypeRole)
// and names all its types in its tooltip; a row whose word has a note for Chinese readers has
// the note in the tooltip of every cell.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SearchResultModel(const BrowseSession &session, QObject *parent = nullptr);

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
    // The column of entry k's kana, where its accent is drawn as the browsing window draws it:
    // the reading's, or the headword's where the reading column shows a written form (the
    // supplement bank keeps its kana in the headword); -1 for neither.
    int kanaColumn(int k) const;
    QVariant toolTip(int k, int column) const;

    const BrowseSession &session_;
    const WordStore &store_;
    SearchResult result_;
    QVariant meaningFont_;
};

} // namespace tangora
