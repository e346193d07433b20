#include "vocab/marks/mark_memory.h"

#include "vocab/marks/mark_book.h"
#include "vocab/marks/marks_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace tangora {

MarkMemory::MarkMemory(MarkBook &book, QString folder, QObject *parent)
    : QObject(parent), book_(book), folder_(std::move(folder)), writeTimer_(new QTimer(this))
{
    writeTimer_->setSingleShot(true);
    writeTimer_->setInterval(writeDelay);
    connect(writeTimer_, &QTimer::timeout, this, &MarkMemory::writeNow);
    connect(&book_, &MarkBook::markChanged, this, &MarkMemory::scheduleWrite);
}

MarkMemory::~MarkMemory()
{
    // The last write tells nobody: the program is ending and its windows may be gone.
    blockSignals(true);
    writeNow();
}

QString MarkMemory::standardFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString MarkMemory::filePath() const
{
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(fileName);
}

void MarkMemory::load()
{
    const QString path = filePath();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return;
    }
    QFile file(path);
    MarksFileContents contents;
    if (file.open(QIODevice::ReadOnly) && file.size() <= marksFileMaxBytes) {
        contents = parseMarksFile(file.readAll());
    }
    file.close();
    switch (contents.status) {
    case MarksFileContents::Status::Read:
        book_.replace(std::move(contents.marks));
        changeOn(true);
        return;
    case MarksFileContents::Status::Newer:
        startAfresh(QStringLiteral("标记文件来自较新版本的 Tangora"));
        return;
    case MarksFileContents::Status::Unreadable:
        startAfresh(QStringLiteral("标记文件无法读取"));
        return;
    }
}

void MarkMemory::startAfresh(const QString &reason)
{
    // The learner asked for the memory and still has it: a new file takes the old one's place.
    if (setAside(reason)) {
        changeOn(true);
        dirty_ = true;
        writeTimer_->start();
    }
}

bool MarkMemory::setAside(const QString &reason)
{
    const QString path = filePath();
    const QFileInfo info(path);
    for (int n = 1; n < 1000; ++n) {
        const QString aside = info.dir().filePath(QStringLiteral("%1.unreadable-%2.%3")
                                                      .arg(info.completeBaseName())
                                                      .arg(n)
                                                      .arg(info.suffix()));
        if (QFileInfo::exists(aside)) {
            continue;
        }
        if (QFile::rename(path, aside)) {
            blocked_ = false;
            emit problem(QStringLiteral("%1，已改名为 %2 留存。本次从没有标记开始。")
                             .arg(reason, QDir::toNativeSeparators(aside)));
            return true;
        }
        break;
    }
    blocked_ = true;
    emit problem(QStringLiteral("%1，也无法改名留存：%2\n本次不记住标记。")
                     .arg(reason, QDir::toNativeSeparators(path)));
    return false;
}

void MarkMemory::setOn(bool on)
{
    if (on == on_) {
        return;
    }
    if (on) {
        if (filePath().isEmpty()) {
            emit problem(QStringLiteral("找不到保存标记的文件夹，本次不记住标记。"));
            emit onChanged(false); // the item that asked goes back
            return;
        }
        if (blocked_ && !setAside(QStringLiteral("原有的标记文件无法读取"))) {
            emit onChanged(false);
            return;
        }
        changeOn(true);
        dirty_ = true;
        writeTimer_->start();
        return;
    }
    changeOn(false);
    writeTimer_->stop();
    dirty_ = false;
    const QString path = filePath();
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        emit problem(QStringLiteral("无法删除标记文件 %1").arg(QDir::toNativeSeparators(path)));
    }
}

void MarkMemory::changeOn(bool on)
{
    on_ = on;
    emit onChanged(on);
}

void MarkMemory::scheduleWrite()
{
    if (!on_) {
        return;
    }
    dirty_ = true;
    // Not restarted by later changes: a learner marking word after word has each written
    // within the delay.
    if (!writeTimer_->isActive()) {
        writeTimer_->start();
    }
}

bool MarkMemory::writeNow()
{
    writeTimer_->stop();
    if (!on_ || !dirty_) {
        return true;
    }
    QSaveFile file(filePath());
    const QByteArray contents = formatMarksFile(book_.all());
    // A short write (a full disk, a size limit) in the flush that commit() makes goes unseen
    // (Qt 6.4), and the cut-off file would take the old one's place: flushed first and checked,
    // a file not committed is dropped.
    const bool written = QDir().mkpath(folder_) && file.open(QIODevice::WriteOnly) &&
                         file.write(contents) == contents.size() && file.flush() && file.commit();
    if (!written) {
        // The marks stay in memory and are written with the next change or at the end.
        if (!toldWriteFailure_) {
            toldWriteFailure_ = true;
            emit problem(QStringLiteral("无法把标记写入 %1\n本次运行中的标记不受影响。")
                             .arg(QDir::toNativeSeparators(filePath())));
        }
        return false;
    }
    dirty_ = false;
    toldWriteFailure_ = false;
    return true;
}

} // namespace tangora
