/*
 * Searches the loaded bank for a typed text and lists the matches in a three-column grid. A search
 * converts the text to GBK, scans the store reached through the main window and hands the result
 * to a table model, which holds entry numbers and fetches the texts cell by cell. Those numbers
 * index the store, so a result fits only the bank it was scanned from. Each showing starts with a
 * sample search, and closing brings the main window back.
 */
#include "search_window.h"

#include "colours.h"
#include "fonts.h"
#include "gbk_text.h"
#include "main_window.h"
#include "controls.h"
#include "window_placement.h"
#include "windows.h"
#include "word_store.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tangora {

// Only a reference is kept, so the store must outlive the model.
SearchResultModel::SearchResultModel(const WordStore &store, QObject *parent)
    : QAbstractTableModel(parent), store_(store)
{
}

void SearchResultModel::setResult(SearchResult result)
{
    // The row count and all cells change together, so the views are told to forget what they know.
    // The result may only be replaced between the two calls.
    beginResetModel();
    result_ = std::move(result);
    endResetModel();
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no rows. At the top level 0 entries still give 1
    // row, and 5 entries give 5.
    return parent.isValid() ? 0 : std::max<int>(1, int(result_.entries.size()));
}

int SearchResultModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 3; }

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    // The row check also covers the blank row shown when nothing matched: row 0 then exists
    // although the entry list is empty, and must not be used as an index.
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

Qt::ItemFlags SearchResultModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) & ~Qt::ItemIsEditable;
}

TForm3::TForm3(Windows &windows)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      windows_(windows)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("在当前词库中查找单词"));
    setFixedSize(801, 257);
    orv::fillBackground(this, orv::colours::gradientActiveCaption);

    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("BOX"));
    box_->setGeometry(8, 8, 713, 25);
    box_->setToolTip(QStringLiteral("请输入要查找的单词"));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 32, 785, 217);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    orv::fillBackground(panel, orv::colours::skyBlue);

    // The grid gets this model only in showEvent(); until then it has no columns.
    model_ = new SearchResultModel(windows_.form1->store(), this);
    grd_ = new QTableView(panel);
    grd_->setObjectName(QStringLiteral("GRD"));
    grd_->setGeometry(1, 1, 783, 215);
    grd_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_->setShowGrid(true);
    grd_->setWordWrap(false);
    grd_->setTextElideMode(Qt::ElideNone);
    grd_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grd_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grd_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QPalette gridPal = grd_->palette();
    gridPal.setColor(QPalette::Base, orv::colours::gradientActiveCaption);
    grd_->setPalette(gridPal);
    // With a minimum of 0 a column can vanish when it has no text to show; a style's own minimum
    // would keep it open. Fixed sections leave the widths to search() alone.
    for (QHeaderView *header : {grd_->horizontalHeader(), grd_->verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    grd_->horizontalHeader()->setDefaultSectionSize(0);
    grd_->verticalHeader()->setDefaultSectionSize(24);

    auto *button = new QPushButton(QStringLiteral("查 询"), this);
    button->setObjectName(QStringLiteral("Button1"));
    button->setGeometry(718, 6, 74, 28);
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::Button1Click() { search(); }

void TForm3::search()
{
    // A text the code page cannot hold is no text of any bank: it lists nothing.
    const std::optional<QByteArray> needle = orv::searchTextToGbk(box_->text());
    SearchResult result;
    // Without a needle the result stays empty, so the model is still reset and the previous
    // matches disappear.
    if (needle) {
        result = searchStore(windows_.form1->store(),
                             std::string_view(needle->constData(), size_t(needle->size())));
    }
    // Taken before the result is moved into the model. Lengths are in GBK bytes: a longest text of
    // 6 bytes, three double-byte characters, gives 6 * 9 = 54 pixels, or 18 for each character of
    // the 16-pixel face.
    const std::array<int, 3> longest = result.longest;
    model_->setResult(std::move(result));
    // After the reset: every search starts from zero-wide columns and widens them to its texts.
    for (int c = 0; c < 3; ++c) {
        grd_->setColumnWidth(c, longest[size_t(c)] * pixelsPerByte);
    }
    grd_->scrollToTop();
}

void TForm3::showEvent(QShowEvent *event)
{
    if (!placed_) {
        placed_ = true;
        // The grid's face and model are set up on first showing: measuring the Mincho face
        // costs start-up time that the start window does not need.
        grd_->setFont(orv::fonts::pixelFont(orv::fonts::Face::Mincho, 16));
        // Has to come before search() below, because column widths can only be set once the header
        // has the model's columns.
        grd_->setModel(model_);
        orv::centreOnScreen(this);
    }
    QWidget::showEvent(event);
    // Replaces whatever was typed before, so each showing begins with the same text and a result
    // from the bank loaded now.
    box_->setText(QStringLiteral("あ"));
    search();
}

void TForm3::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The window is hidden and kept, so its font, model and position need no second setup.
    hide();
    windows_.form1->show();
}

} // namespace tangora
