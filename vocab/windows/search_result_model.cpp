/*
 * Serves the search result to a table view as three columns: headword, reading and meaning. The
 * model holds entry numbers only; data() turns a row into its number and asks the store for texts
 * and the session for accents and notes. Both are held by reference and must outlive the model.
 */
#include "vocab/windows/search_result_model.h"

#include "common/text/gbk_text.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/windows/accent_item.h"
#include "vocab/windows/accent_mark_delegate.h"
#include "vocab/windows/chinese_reader_tip.h"
#include "vocab/words/pitch_accent.h"
#include "vocab/words/word_store.h"

namespace tangora {

SearchResultModel::SearchResultModel(const BrowseSession &session, QObject *parent)
    : QAbstractTableModel(parent), session_(session), store_(session.store())
{}

void SearchResultModel::setResult(SearchResult result)
{
    // The reset makes views drop their old indexes, as the number of rows may change completely.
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

// The reading is tried first, so column 1 wins when both texts are kana only.
int SearchResultModel::kanaColumn(int k) const
{
    if (isKanaOnly(orv::fromGbk(store_.readingOrHeadword(k)))) {
        return 1;
    }
    return isKanaOnly(orv::fromGbk(store_.headword(k))) ? 0 : -1;
}

QVariant SearchResultModel::toolTip(int k, int column) const
{
    const std::span<const std::uint8_t> accents = session_.accents(k);
    const QString accentLine =
        !accents.empty() && column == kanaColumn(k) ? accentTypesTip(accents) : QString();
    const std::string_view note = session_.note(k);
    const QString tip = chineseReaderTip(
        accentLine, note, note.empty() ? std::string_view() : session_.chineseSpelling(k));
    // An invalid value, not an empty text, tells the view that the cell has no tooltip.
    return tip.isEmpty() ? QVariant() : QVariant(tip);
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::FontRole) {
        // Answered before the row is checked, so the empty row gets its font too. An invalid value
        // leaves the view's own font in use, also for the meanings until a font is set.
        return index.column() == 2 ? meaningFont_ : QVariant();
    }
    // With no match the grid still has row 0, and 0 >= 0 ends here before the empty list is
    // indexed.
    if (index.row() >= int(result_.entries.size())) {
        return {};
    }
    const int k = result_.entries[size_t(index.row())];
    if (role == Qt::ToolTipRole) {
        return toolTip(k, index.column());
    }
    if (role == AccentMarkDelegate::accentTypeRole) {
        const std::span<const std::uint8_t> accents = session_.accents(k);
        // One cell carries one mark, so only the first accent type is given here.
        return !accents.empty() && index.column() == kanaColumn(k) ? QVariant(int(accents.front()))
                                                                   : QVariant();
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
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
