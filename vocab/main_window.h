#pragma once

#include "word_banks.h"
#include "word_store.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tangora {

class ReleaseCheckBox;
class Windows;

// The browsing window: one entry of the loaded bank on three large lines, the level choice,
// stepping by hand or on a timer, and the way to the bar, the search and the settings.
// It owns the word store; the bank loaders are its operations.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Windows &windows);
    ~TForm1() override;

    static constexpr int minFontPoints = 14;
    static constexpr int maxFontPoints = 44;
    static constexpr int startFontPoints = 22;
    static constexpr int startInterval = 2600;

    WordStore &store() { return *store_; }
    const WordStore &store() const { return *store_; }

    // Word store display and steps.
    void ShowCurrentWord();
    void NextWord() { store_->nextWord(); }
    void PreviousWord() { store_->previousWord(); }

    // Bank loaders; each returns the new word count.
    int LoadLevel1Bank();
    int LoadLevel2Bank();
    int LoadLevel2SupplementBank();
    int LoadLevel3Bank();
    int LoadLevel4Bank();
    int loadBank(Bank bank);

    // The level radio button of a bank, and the bank whose radio button is checked.
    QRadioButton *levelButton(Bank bank) const { return levelButtons_[int(bank)]; }

    // Event handlers.
    void FormActivate();
    void levelButtonToggled(Bank bank, bool checked);
    void BTNPREVClick();
    void BTNNEXTClick();
    void ATBROWSEClick();
    void ATBROWSEMouseUp();
    void Timer1Timer();
    void BTNFUClick();
    void BTNFDClick();
    void Button1Click(); // mini bar
    void Button2Click(); // search
    void Button3Click(); // settings
    void BTNEXITClick(); // back to the start window

    int wordFontPoints() const { return fontPoints_; }
    QTimer *autoBrowseTimer() const { return timer1_; }
    QLabel *wordLine(int line) const { return lines_[line]; } // 0 JPJM, 1 JPHZ, 2 CNMEAN

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void refuse(const QString &message);
    void applyWordFont();
    int finishLoad(Bank bank, int count);

    Windows &windows_;
    std::unique_ptr<WordStore> store_;
    std::array<QLabel *, 3> lines_{};
    std::array<QRadioButton *, 5> levelButtons_{};
    QLabel *wdcount_ = nullptr;
    ReleaseCheckBox *atBrowse_ = nullptr;
    QTimer *timer1_ = nullptr;
    int fontPoints_ = startFontPoints;
    bool activatedOnce_ = false;
    bool placed_ = false;
};

} // namespace tangora
