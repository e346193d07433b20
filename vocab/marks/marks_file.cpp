/*
 * Turns a set of word marks into indented JSON bytes and back. Writing makes one record per marked
 * word; reading checks size, syntax, version and then the records in turn, and gives up at the
 * first thing it cannot accept. Both directions share the key and mark names below, so changing
 * one of those strings makes files already written unreadable. Words are GBK bytes in memory and
 * Unicode in the file, and are converted here.
 */
#include "vocab/marks/marks_file.h"

#include "common/text/gbk_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <optional>

namespace tangora {
namespace {

const QString versionKey = QStringLiteral("version");
const QString marksKey = QStringLiteral("marks");
const QString bankKey = QStringLiteral("bank");
const QString headwordKey = QStringLiteral("headword");
const QString readingKey = QStringLiteral("reading");
const QString markKey = QStringLiteral("mark");
const QString knownName = QStringLiteral("known");
const QString notYetName = QStringLiteral("notYet");

// The name of a bank in the file: its data file without ".tsv", which no bank ever changes.
QString bankName(Bank bank)
{
    QString file = QString::fromUtf8(bankFacts(bank).file);
    // Drops the four characters of the extension, so "L4.tsv" becomes "L4".
    file.chop(4);
    return file;
}

// The inverse of bankName(), searched through the bank table so that no second list of names has
// to be kept in step. The match is exact, including case.
std::optional<Bank> bankNamed(const QString &name)
{
    for (const BankFacts &facts : bankTable()) {
        if (bankName(facts.bank) == name) {
            return facts.bank;
        }
    }
    return std::nullopt;
}

std::optional<std::string> gbkText(const QJsonValue &value)
{
    if (!value.isString()) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = orv::toGbkStrict(value.toString());
    if (!bytes) {
        return std::nullopt;
    }
    return bytes->toStdString();
}

QString unicodeText(const std::string &gbk) { return orv::fromGbk(gbk); }

std::optional<std::pair<MarkedWord, WordMark>> parseRecord(const QJsonValue &value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject record = value.toObject();
    const std::optional<Bank> bank = bankNamed(record.value(bankKey).toString());
    // A missing key gives an undefined value, which is not a string, so absent texts fail like
    // wrong ones. An empty reading is accepted, an empty headword is not.
    std::optional<std::string> headword = gbkText(record.value(headwordKey));
    std::optional<std::string> reading = gbkText(record.value(readingKey));
    const QString markName = record.value(markKey).toString();
    if (!bank || !headword || headword->empty() || !reading ||
        (markName != knownName && markName != notYetName)) {
        return std::nullopt;
    }
    return std::pair{MarkedWord{*bank, std::move(*headword), std::move(*reading)},
                     markName == knownName ? WordMark::Known : WordMark::NotYet};
}

} // namespace

MarksFileContents parseMarksFile(QByteArrayView bytes)
{
    using Status = MarksFileContents::Status;
    MarksFileContents contents;
    // Checked before toByteArray() copies the bytes. Until a status is set further down, each
    // return hands back the default, Unreadable.
    if (bytes.size() > marksFileMaxBytes) {
        return contents;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return contents;
    }
    const QJsonObject top = document.object();
    const QJsonValue version = top.value(versionKey);
    // A whole number, as the writer puts it; JSON keeps every number as a double.
    const double number = version.toDouble(-1);
    // A missing or non-number version becomes -1 and is refused, as are 0 and 1.5; 1 and 1.0 pass.
    if (!version.isDouble() || !std::isfinite(number) || std::trunc(number) != number ||
        number < 1) {
        return contents;
    }
    // Decided before the records are looked at, since a later version may shape them differently.
    if (number > marksFileVersion) {
        contents.status = Status::Newer;
        return contents;
    }
    const QJsonValue records = top.value(marksKey);
    if (!records.isArray()) {
        return contents;
    }
    for (const QJsonValue &value : records.toArray()) {
        std::optional<std::pair<MarkedWord, WordMark>> record = parseRecord(value);
        if (!record) {
            // One bad record voids the file: the marks gathered so far are dropped, so the caller
            // never gets part of a book.
            contents.marks.clear();
            return contents;
        }
        // If a word occurs twice, the later record wins.
        contents.marks.insert_or_assign(std::move(record->first), record->second);
    }
    contents.status = Status::Read;
    return contents;
}

QByteArray formatMarksFile(const MarkBook::Marks &marks)
{
    QJsonArray records;
    for (const auto &[word, mark] : marks) {
        // None has no name in the file, and parseRecord() would refuse a record without one of the
        // two mark names.
        if (mark == WordMark::None) {
            continue;
        }
        records.append(QJsonObject{
            {bankKey, bankName(word.bank)},
            {headwordKey, unicodeText(word.headword)},
            {readingKey, unicodeText(word.reading)},
            {markKey, mark == WordMark::Known ? knownName : notYetName},
        });
    }
    const QJsonObject top{{versionKey, marksFileVersion}, {marksKey, records}};
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

} // namespace tangora
