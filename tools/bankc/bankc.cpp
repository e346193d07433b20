// bankc: checks the readable word-bank data and compiles it into code page 936 tables.
//
//   bankc <banks-dir> <output.cpp> [--require-meanings]
//
// <banks-dir> holds the bank files that tangora's bank table names, L1.tsv, L2.tsv, L3.tsv,
// L4.tsv (headword, reading) and S.tsv (reading, written form or empty), and meanings.tsv
// (written form, reading, meaning), and accents.tsv (written form, reading, accent types such
// as "0" or "1,0"; entries without a known accent have no row), notes.tsv (written form,
// reading, a note for Chinese readers where the characters mean something else in Chinese) and
// chinese_spellings.tsv (written form, its simplified Chinese spelling where that differs).
// Any text that code page 936 cannot hold, a bank of the wrong size, a reading that is not
// kana, a bank out of kana order, a word a bank holds twice, an affix mark on one side of an
// entry only, a bad meaning, note or spelling, a row given twice or for a word no bank holds,
// or an accent the reading cannot carry stops the build with a message naming file and line.

#include "common/text/gbk_text.h"
#include "tools/bankc/bank_rules.h"
#include "tools/bankc/bank_tsv.h"
#include "vocab/words/bank_table.h"
#include "vocab/words/pitch_accent.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

int errors = 0;

void fail(const QString &where, const QString &what)
{
    std::fprintf(stderr, "%s: error: %s\n", qPrintable(where), qPrintable(what));
    ++errors;
}

QList<QStringList> readTsv(const QString &path, int columns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(path, QStringLiteral("cannot be read"));
        return {};
    }
    return bankc::parseTsv(QString::fromUtf8(file.readAll()), columns, [&](int line, int found) {
        fail(QStringLiteral("%1:%2").arg(path).arg(line),
             QStringLiteral("expected %1 tab-separated fields, found %2").arg(columns).arg(found));
    });
}

// All texts, each stored once, as one byte table.
class TextPool {
public:
    std::pair<size_t, size_t> add(const QByteArray &bytes)
    {
        const std::string key(bytes.constData(), size_t(bytes.size()));
        if (auto it = offsets_.find(key); it != offsets_.end()) {
            return {it->second, key.size()};
        }
        const size_t offset = bytes_.size();
        bytes_ += key;
        offsets_.emplace(key, offset);
        return {offset, key.size()};
    }
    const std::string &bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::map<std::string, size_t> offsets_;
};

QByteArray encode(const QString &text, const QString &where, const char *field)
{
    const auto bytes = orv::toGbkStrict(text);
    if (!bytes) {
        fail(where,
             QStringLiteral("%1 \"%2\" has a character outside code page 936").arg(field, text));
        return {};
    }
    for (char c : *bytes) {
        if (static_cast<unsigned char>(c) < 0x20) {
            fail(where, QStringLiteral("%1 \"%2\" has a control character").arg(field, text));
            break;
        }
    }
    return *bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bankc <banks-dir> <output.cpp> [--require-meanings]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const bool requireMeanings = argc > 3 && std::string(argv[3]) == "--require-meanings";

    // The one source of meanings, keyed by written form and reading.
    QHash<QString, QString> meanings;
    QHash<QString, int> meaningLine;
    {
        const QString path = dir + QStringLiteral("/meanings.tsv");
        if (QFile::exists(path) || requireMeanings) {
            const auto rows = readTsv(path, 3);
            for (int i = 0; i < rows.size(); ++i) {
                const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 2);
                const QString key = rows[i][0] + u'\t' + rows[i][1];
                if (meanings.contains(key)) {
                    fail(where, QStringLiteral("%1 (%2) already has a meaning on line %3")
                                    .arg(rows[i][0], rows[i][1])
                                    .arg(meaningLine[key]));
                    continue;
                }
                for (const QString &problem : bankc::meaningProblems(rows[i][2])) {
                    fail(where, QStringLiteral("meaning \"%1\" %2").arg(rows[i][2], problem));
                }
                meanings.insert(key, rows[i][2]);
                meaningLine.insert(key, i + 2);
            }
        }
    }

    // Accent types, keyed like the meanings; checked against the morae of the row's reading.
    struct Accents {
        std::vector<int> types;
        int line;
    };
    QHash<QString, Accents> accents;
    {
        const QString path = dir + QStringLiteral("/accents.tsv");
        const auto rows = QFile::exists(path) ? readTsv(path, 3) : QList<QStringList>{};
        for (int i = 0; i < rows.size(); ++i) {
            const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 2);
            const QString key = rows[i][0] + u'\t' + rows[i][1];
            if (accents.contains(key)) {
                fail(where, QStringLiteral("%1 (%2) already has accents on line %3")
                                .arg(rows[i][0], rows[i][1])
                                .arg(accents[key].line));
                continue;
            }
            const int morae = tangora::moraCount(rows[i][1]);
            Accents entry{{}, i + 2};
            for (const QString &part : rows[i][2].split(u',')) {
                bool ok = false;
                const int type = part.toInt(&ok);
                if (!ok || type < 0 || part != QString::number(type)) {
                    fail(where, QStringLiteral("accent \"%1\" is not a number").arg(part));
                } else if (type > morae) {
                    fail(where, QStringLiteral("accent %1 is beyond the %2 morae of %3")
                                    .arg(type)
                                    .arg(morae)
                                    .arg(rows[i][1]));
                } else if (std::find(entry.types.begin(), entry.types.end(), type) !=
                           entry.types.end()) {
                    fail(where, QStringLiteral("accent %1 is given twice").arg(type));
                } else {
                    entry.types.push_back(type);
                }
            }
            accents.insert(key, entry);
        }
    }

    // Notes keyed like the meanings, Chinese spellings by written form alone: one spelling
    // serves every entry written that way.
    struct Extra {
        QString text;
        int line;
    };
    const auto readExtras = [&](const QString &name, int keyColumns, const char *what,
                                const std::function<QStringList(const QStringList &)> &problems) {
        QHash<QString, Extra> extras;
        const QString path = dir + u'/' + name;
        const auto rows =
            QFile::exists(path) ? readTsv(path, keyColumns + 1) : QList<QStringList>{};
        for (int i = 0; i < rows.size(); ++i) {
            const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 2);
            const QString key = rows[i].mid(0, keyColumns).join(u'\t');
            const QString &text = rows[i][keyColumns];
            if (auto it = extras.find(key); it != extras.end()) {
                fail(where, QStringLiteral("%1 already has a %2 on line %3")
                                .arg(QString(key).replace(u'\t', u' '), QLatin1String(what))
                                .arg(it->line));
                continue;
            }
            const QStringList found = problems(rows[i]);
            for (const QString &problem : found) {
                fail(where, QStringLiteral("%1 \"%2\" %3").arg(QLatin1String(what), text, problem));
            }
            if (found.isEmpty()) {
                extras.insert(key, {text, i + 2});
            }
        }
        return extras;
    };
    const auto notes =
        readExtras(QStringLiteral("notes.tsv"), 2, "note",
                   [](const QStringList &row) { return bankc::noteProblems(row[2]); });
    const auto spellings = readExtras(
        QStringLiteral("chinese_spellings.tsv"), 1, "Chinese spelling",
        [](const QStringList &row) { return bankc::chineseSpellingProblems(row[0], row[1]); });
    QHash<QString, bool> writtenUsed;

    TextPool pool;
    std::vector<int> accentTypes;
    struct Ref {
        size_t offset[5]; // headword, reading, meaning, note, Chinese spelling
        size_t length[5];
        size_t accentsEnd; // this entry's types end here in accentTypes
    };
    std::vector<std::pair<int, std::vector<Ref>>> tables; // by bank number
    std::map<int, size_t> accentsBegin;                   // by bank number
    QHash<QString, bool> meaningUsed;

    for (const tangora::BankFacts &bank : tangora::bankTable()) {
        const QString path = dir + u'/' + QLatin1String(bank.file);
        const auto rows = readTsv(path, 2);
        if (rows.size() != bank.size) {
            fail(path,
                 QStringLiteral("has %1 entries, must have %2").arg(rows.size()).arg(bank.size));
        }
        std::vector<Ref> refs;
        accentsBegin[int(bank.bank)] = accentTypes.size();
        QString previousKey;
        QHash<QString, int> heldOnLine; // each word of the bank, where it stands
        for (int i = 0; i < rows.size(); ++i) {
            const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 2);
            const QString first = rows[i][0];
            const QString second = rows[i][1];
            const QString kana = bank.kanaFirst ? first : second;
            const QString written = bank.kanaFirst ? (second.isEmpty() ? first : second) : first;
            if (first.isEmpty()) {
                fail(where, QStringLiteral("empty headword"));
            }
            if (!bankc::isKanaReading(kana)) {
                fail(where, QStringLiteral("reading \"%1\" is not kana").arg(kana));
            }
            const QString orderKey = bankc::kanaOrderKey(kana).section(u'\t', 0, 0);
            if (!previousKey.isEmpty() && orderKey < previousKey) {
                fail(where, QStringLiteral("\"%1\" is out of kana order").arg(kana));
            }
            previousKey = orderKey;

            if (!bankc::affixMarksAgree(written, kana)) {
                fail(where, QStringLiteral("%1 (%2) has the affix mark ～ on one side only")
                                .arg(written, kana));
            }
            const QString key = written + u'\t' + kana;
            if (const auto held = heldOnLine.constFind(key); held != heldOnLine.cend()) {
                fail(where, QStringLiteral("%1 (%2) stands in this bank already, on line %3")
                                .arg(written, kana)
                                .arg(*held));
            } else {
                heldOnLine.insert(key, i + 2);
            }
            const QString meaning = meanings.value(key);
            if (meaning.isEmpty() && requireMeanings) {
                fail(where, QStringLiteral("%1 (%2) has no meaning").arg(written, kana));
            }
            meaningUsed.insert(key, true);
            if (auto it = accents.find(key); it != accents.end()) {
                accentTypes.insert(accentTypes.end(), it->types.begin(), it->types.end());
            }

            writtenUsed.insert(written, true);

            Ref ref{};
            const QString texts[5] = {first, second, meaning, notes.value(key).text,
                                      spellings.value(written).text};
            const char *names[5] = {"headword", "reading", "meaning", "note", "Chinese spelling"};
            for (int f = 0; f < 5; ++f) {
                const auto [offset, length] = pool.add(encode(texts[f], where, names[f]));
                ref.offset[f] = offset;
                ref.length[f] = length;
            }
            ref.accentsEnd = accentTypes.size();
            refs.push_back(ref);
        }
        tables.emplace_back(int(bank.bank), std::move(refs));
    }
    for (auto it = meaningLine.cbegin(); it != meaningLine.cend(); ++it) {
        if (!meaningUsed.contains(it.key())) {
            fail(QStringLiteral("%1/meanings.tsv:%2").arg(dir).arg(it.value()),
                 QStringLiteral("%1 is in no bank").arg(QString(it.key()).replace(u'\t', u' ')));
        }
    }
    for (auto it = accents.cbegin(); it != accents.cend(); ++it) {
        if (!meaningUsed.contains(it.key())) {
            fail(QStringLiteral("%1/accents.tsv:%2").arg(dir).arg(it->line),
                 QStringLiteral("%1 is in no bank").arg(QString(it.key()).replace(u'\t', u' ')));
        }
    }
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        if (!meaningUsed.contains(it.key())) {
            fail(QStringLiteral("%1/notes.tsv:%2").arg(dir).arg(it->line),
                 QStringLiteral("%1 is in no bank").arg(QString(it.key()).replace(u'\t', u' ')));
        }
    }
    for (auto it = spellings.cbegin(); it != spellings.cend(); ++it) {
        if (!writtenUsed.contains(it.key())) {
            fail(QStringLiteral("%1/chinese_spellings.tsv:%2").arg(dir).arg(it->line),
                 QStringLiteral("no bank writes %1").arg(it.key()));
        }
    }
    if (errors) {
        std::fprintf(stderr, "bankc: %d error(s); no tables written\n", errors);
        return 1;
    }

    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "bankc: cannot write %s\n", qPrintable(output));
        return 1;
    }
    QTextStream s(&out);
    s << "// Generated by bankc from vocab/banks; do not edit.\n"
         "#include \"vocab/banks/banks_data.h\"\n\nnamespace tangora::data {\nnamespace {\n\n";
    // Numbers rather than one string literal: some compilers cap literal length.
    s << "constexpr char text[] = {\n";
    const std::string &bytes = pool.bytes();
    for (size_t i = 0; i < bytes.size(); ++i) {
        s << int(static_cast<signed char>(bytes[i])) << (i % 24 == 23 ? ",\n" : ",");
    }
    s << "0};\n\n";
    s << "constexpr std::string_view at(unsigned offset, unsigned length)\n"
         "{\n    return {text + offset, length};\n}\n\n";
    s << "constexpr std::uint8_t accentTypes[] = {\n";
    for (size_t i = 0; i < accentTypes.size(); ++i) {
        s << accentTypes[i] << (i % 32 == 31 ? ",\n" : ",");
    }
    s << "0};\n\n";
    for (const auto &[b, refs] : tables) {
        // Where each entry's accent types begin in accentTypes; the next entry's start ends them.
        s << "constexpr unsigned accentsStart" << b << "[] = {\n";
        for (size_t i = 0; i <= refs.size(); ++i) {
            s << (i == 0 ? accentsBegin[b] : refs[i - 1].accentsEnd)
              << (i % 16 == 15 ? ",\n" : ",");
        }
        s << "};\n\n";
        s << "constexpr BankEntry bank" << b << "[] = {\n";
        for (const Ref &r : refs) {
            s << "    {at(" << r.offset[0] << ", " << r.length[0] << "), at(" << r.offset[1] << ", "
              << r.length[1] << "), at(" << r.offset[2] << ", " << r.length[2] << ")},\n";
        }
        s << "};\n\n";
        // Each entry's note and Chinese spelling, empty where it has none.
        const char *extraNames[2] = {"notes", "spellings"};
        for (int f = 3; f < 5; ++f) {
            s << "constexpr std::string_view " << extraNames[f - 3] << b << "[] = {\n";
            for (const Ref &r : refs) {
                s << "    at(" << r.offset[f] << ", " << r.length[f] << "),\n";
            }
            s << "};\n\n";
        }
    }
    s << "template <std::size_t n>\n"
         "constexpr std::string_view pick(const std::string_view (&texts)[n], std::size_t index)\n"
         "{\n    return index < n ? texts[index] : std::string_view();\n}\n\n";
    s << "} // namespace\n\nstd::span<const BankEntry> entries(Bank bank)\n{\n"
         "    switch (static_cast<int>(bank)) {\n";
    for (const auto &[b, refs] : tables) {
        s << "    case " << b << ":\n        return bank" << b << ";\n";
    }
    s << "    }\n    return {};\n}\n\n";
    s << "std::span<const std::uint8_t> accents(Bank bank, std::size_t index)\n{\n"
         "    const auto slice = [index](std::span<const unsigned> start) {\n"
         "        if (index + 1 >= start.size()) {\n"
         "            return std::span<const std::uint8_t>();\n"
         "        }\n"
         "        return std::span<const std::uint8_t>(accentTypes + start[index],\n"
         "                                             start[index + 1] - start[index]);\n"
         "    };\n"
         "    switch (static_cast<int>(bank)) {\n";
    for (const auto &[b, refs] : tables) {
        s << "    case " << b << ":\n        return slice(accentsStart" << b << ");\n";
    }
    s << "    }\n    return {};\n}\n";
    for (const char *name : {"note", "chineseSpelling"}) {
        s << "\nstd::string_view " << name << "(Bank bank, std::size_t index)\n{\n"
          << "    switch (static_cast<int>(bank)) {\n";
        for (const auto &[b, refs] : tables) {
            s << "    case " << b << ":\n        return pick("
              << (std::string(name) == "note" ? "notes" : "spellings") << b << ", index);\n";
        }
        s << "    }\n    return {};\n}\n";
    }
    s << "\n} // namespace tangora::data\n";
    s.flush();
    if (!out.commit()) {
        std::fprintf(stderr, "bankc: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
