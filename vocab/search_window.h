#pragma once

#include "word_search.h"

#include <QAbstractTableModel>
#include <QWidget>

class QLineEdit;
class QTableView;

namespace tangora {

class WordStore;
class Windows;

// The rows of the result grid: one per matching entry, texts decoded only when shown, so a
// search that lists a whole bank costs no more than the scan. With no match the grid holds one
// empty row.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SearchResultModel(const WordStore &store, QObject *parent = nullptr);

    void setResult(SearchResult result);
    const SearchResult &result() const { return result_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const WordStore &store_;
    SearchResult result_;
};

// Finds a text in the headwords, readings and meanings of the loaded bank and lists every
// entry that holds it.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    static constexpr int pixelsPerByte = 9;

    explicit TForm3(Windows &windows);

    void Button1Click(); // search
    void search();

    QLineEdit *box() const { return box_; }
    QTableView *grid() const { return grd_; }
    SearchResultModel *model() const { return model_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Windows &windows_;
    QLineEdit *box_ = nullptr;
    QTableView *grd_ = nullptr;
    SearchResultModel *model_ = nullptr;
    bool placed_ = false;
};

} // namespace tangora
