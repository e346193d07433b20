#include "vocab/windows/search_window.h"

#include "common/text/gbk_text.h"
#include "common/widgets/colours.h"
#include "common/widgets/controls.h"
#include "common/widgets/first_event.h"
#include "common/widgets/fonts.h"
#include "common/widgets/window_placement.h"
#include "common/widgets/window_reach.h"
#include "vocab/browsing/browse_session.h"
#include "vocab/windows/accent_mark_delegate.h"
#include "vocab/windows/search_result_model.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace tangora {

SearchWindow::SearchWindow(BrowseSession &session)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("在当前词库中查找单词"));
    setFixedSize(801, 257);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);

    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("BOX"));
    searchBox_->setGeometry(8, 8, 713, 25);
    searchBox_->setToolTip(QStringLiteral("请输入要查找的单词"));
    // Qt's own menu of the box, its items translated, in a face that holds them.
    searchBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(searchBox_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = searchBox_->createStandardContextMenu();
        menu->setObjectName(QStringLiteral("boxMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setFont(orv::fonts::qtTextFont());
        menu->popup(searchBox_->mapToGlobal(at));
    });

    QFrame *panel =
        orv::makePanel(this, QStringLiteral("Panel1"), {8, 32, 785, 217}, orv::colours::skyBlue);

    results_ = new SearchResultModel(session_, this);
    resultGrid_ = new QTableView(panel);
    resultGrid_->setObjectName(QStringLiteral("GRD"));
    resultGrid_->setGeometry(1, 1, 783, 215);
    resultGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the button; the arrows move among the cells.
    resultGrid_->setTabKeyNavigation(false);
    resultGrid_->setShowGrid(true);
    resultGrid_->setWordWrap(false);
    resultGrid_->setTextElideMode(Qt::ElideNone);
    resultGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resultGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resultGrid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette gridPalette = resultGrid_->palette();
    gridPalette.setColor(QPalette::Base, orv::colours::gradientActiveCaption);
    resultGrid_->setPalette(gridPalette);
    for (QHeaderView *header : {resultGrid_->horizontalHeader(), resultGrid_->verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    resultGrid_->horizontalHeader()->setDefaultSectionSize(0);
    resultGrid_->verticalHeader()->setDefaultSectionSize(24);
    // Double-click and Enter only: the view's "activated" comes on a single click where the
    // desktop is set to open items that way.
    connect(resultGrid_, &QAbstractItemView::doubleClicked, this, &SearchWindow::openEntry);
    resultGrid_->installEventFilter(this);
    showAccentMarks();

    // Not the default button: Enter in the box searches nothing.
    QPushButton *button =
        orv::makeButton(this, QStringLiteral("Button1"), QStringLiteral("查 询"), {718, 6, 74, 28});
    button->setToolTip(QStringLiteral("框中无字时，列出本词库中标为生词的单词"));
    connect(button, &QPushButton::clicked, this, &SearchWindow::search);

    orv::onFirstShow(this, [this] {
        // The grid's face and model, and the box's installed face for typed text, are set up
        // on first showing: loading faces costs start-up time the start window does not need.
        // Headwords and readings in Japanese forms, meanings in Chinese ones.
        resultGrid_->setFont(orv::fonts::pixelFont(orv::fonts::Face::Mincho, 16));
        results_->setMeaningFont(orv::fonts::pixelFont(orv::fonts::Face::Song, 16));
        searchBox_->setFont(orv::fonts::typedTextFont());
        resultGrid_->setModel(results_);
        orv::centreOnScreen(this);
    });
}

void SearchWindow::showAccentMarks()
{
    // The readings' accents as in the browsing window, hidden and shown by the same item.
    auto *marks = new AccentMarkDelegate(resultGrid_);
    marks->setMarksShown(session_.accentsVisible());
    resultGrid_->setItemDelegate(marks);
    connect(&session_, &BrowseSession::accentsVisibleChanged, marks, [this, marks](bool shown) {
        marks->setMarksShown(shown);
        resultGrid_->viewport()->update();
    });
}

void SearchWindow::search()
{
    SearchResult result;
    if (searchBox_->text().isEmpty()) {
        // An empty box finds no text: it lists the words marked not yet (none without marks).
        result = listEntries(session_.store(), session_.notYetEntries());
    } else if (const std::optional<QByteArray> needle = orv::searchTextToGbk(searchBox_->text())) {
        // A text the code page cannot hold is no text of any bank: it lists nothing.
        result = searchStore(session_.store(),
                             std::string_view(needle->constData(), size_t(needle->size())));
    }
    const std::array<int, 3> longest = result.longest;
    results_->setResult(std::move(result));
    // After the reset: every search starts from zero-wide columns and widens them to its texts.
    for (int c = 0; c < 3; ++c) {
        resultGrid_->setColumnWidth(c, longest[size_t(c)] * pixelsPerByte);
    }
    resultGrid_->scrollToTop();
}

void SearchWindow::showAfresh()
{
    // "あ" selected in the box, which has the focus, so that what the learner types replaces
    // it. Before showing: a line edit drops its selection when its window is activated while
    // the focus is elsewhere.
    searchBox_->setText(QStringLiteral("あ"));
    searchBox_->selectAll();
    searchBox_->setFocus(Qt::OtherFocusReason);
    // Searched once shown: the grid gets its model on the first showing.
    orv::showActive(this);
    search();
}

void SearchWindow::openEntry(const QModelIndex &row)
{
    const int entry = results_->entryAt(row.row());
    if (entry == 0) {
        return;
    }
    session_.goToEntry(entry);
    close();
}

bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == resultGrid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QModelIndex current = resultGrid_->currentIndex();
        // The current row, whether or not a cell of it is selected: Tab into the grid and the
        // arrows make a row current without selecting it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current.isValid()) {
            openEntry(current);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit backRequested();
}

} // namespace tangora
