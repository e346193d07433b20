#pragma once

#include <QWidget>

class QLineEdit;
class QModelIndex;
class QTableView;

namespace tangora {

class BrowseSession;
class SearchResultModel;

// Finds a text in the headwords, readings and meanings of the loaded bank and lists every
// entry that holds it; searched with an empty box, it lists the entries marked not yet.
class SearchWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int pixelsPerByte = 9;

    explicit SearchWindow(BrowseSession &session);

    // The hand-over from the browsing window: shows the window restored and active, searching
    // for "あ". A restore from the taskbar or a re-map by the window system keeps the learner's
    // text and results.
    void showAfresh();

signals:
    // The window closed: back to the browsing window.
    void backRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void search();
    // The row's entry is shown in the browsing window, and this window closes as by its close
    // box. The empty row of a search that found nothing does nothing.
    void openEntry(const QModelIndex &row);

private:
    void showAccentMarks();

    BrowseSession &session_;
    QLineEdit *searchBox_ = nullptr;
    QTableView *resultGrid_ = nullptr;
    SearchResultModel *results_ = nullptr;
};

} // namespace tangora
