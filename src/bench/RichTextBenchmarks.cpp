#include "bench/RichTextBenchmarks.h"

#include "bench/Timing.h"
#include "catalog/RichText.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

const QString kHeader = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                                       "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n");

// The text of paragraph `index`: a sentence of about sixty characters.
QString sentence(int index)
{
    return QStringLiteral("Item %1: the quick brown \\b fox\\b0  jumps over the lazy dog again.").arg(index);
}

// The QTextLists a list of `items` items is read into.
int listsFor(int items)
{
    return (items + RichText::MaxListItems - 1) / RichText::MaxListItems;
}

// A description and what reading it must give.
struct Sample
{
    QString name;
    QString rtf;
    int paragraphs = 0;
    int listItems = 0; // paragraphs in a list
    int lists = 0;     // distinct lists
    int blocks = -1;   // blocks of the document, when not one per paragraph
    int lines = -1;    // plain lines, when not one per paragraph
};

// Paragraphs are added until the description has about `bytes` bytes.
Sample makeSample(const QString &name, const QString &head, qsizetype bytes,
                  const std::function<QString(int index)> &paragraph, const std::function<void(Sample &)> &expect)
{
    Sample sample;
    sample.name = name;
    sample.rtf = kHeader + head;
    while (sample.rtf.size() < bytes)
        sample.rtf += paragraph(sample.paragraphs++);
    sample.rtf += QStringLiteral("}\r\n");
    expect(sample);
    return sample;
}

// Bulleted paragraphs, one list, as the description editor writes them.
Sample bulleted(qsizetype bytes)
{
    return makeSample(
        QStringLiteral("bulleted"), QString(), bytes,
        [](int index) {
            return QStringLiteral("\\pard{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\bullet}}"
                                  "\\ls1\\fi-360\\li360 ") +
                   sentence(index) + QStringLiteral("\\par\r\n");
        },
        [](Sample &sample) {
            sample.listItems = sample.paragraphs;
            sample.lists = listsFor(sample.paragraphs);
        });
}

// One word processor list: a numbered item, then four bulleted sub-items, over and over.
// Every numbered item restarts the sub-list, so each group has a nested list of its own.
constexpr int kGroup = 5;

Sample nested(qsizetype bytes)
{
    const QString table = QStringLiteral(
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
        "{\\levelnumbers\\'01;}}{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f1}"
        "\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}\r\n");
    return makeSample(
        QStringLiteral("numbered and nested"), table, bytes,
        [](int index) {
            if (index % kGroup == 0)
                return QStringLiteral("{\\listtext\\pard\\plain %1.\\tab}\\pard\\ls1\\ilvl0 ").arg(index / kGroup + 1) +
                       sentence(index) + QStringLiteral("\\par\r\n");
            return QStringLiteral("{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\pard\\ls1\\ilvl1 ") + sentence(index) +
                   QStringLiteral("\\par\r\n");
        },
        [](Sample &sample) {
            const int groups = (sample.paragraphs + kGroup - 1) / kGroup;
            const int subItems = sample.paragraphs - groups;
            sample.listItems = sample.paragraphs;
            // The numbered list, and one sub-list for every group that has sub-items.
            sample.lists = listsFor(groups) + (subItems + kGroup - 2) / (kGroup - 1);
        });
}

// A word processor's list table of many lists of nine levels, one override for each, and
// paragraphs that name the lists in turn.
constexpr int kLists = 1000;

Sample manyLists(qsizetype bytes)
{
    QString table = QStringLiteral("{\\*\\listtable");
    for (int list = 1; list <= kLists; ++list) {
        table += QStringLiteral("{\\list\\listtemplateid%1").arg(list);
        for (int level = 0; level < 9; ++level)
            table += QStringLiteral("{\\listlevel\\levelnfc%1{\\leveltext\\'02\\'00.;}}").arg((list + level) % 5);
        table += QStringLiteral("\\listid%1}").arg(list * 10);
    }
    table += QStringLiteral("}{\\*\\listoverridetable");
    for (int list = 1; list <= kLists; ++list)
        table += QStringLiteral("{\\listoverride\\listid%1\\listoverridecount0\\ls%2}").arg(list * 10).arg(list);
    table += QStringLiteral("}\r\n");
    return makeSample(
        QStringLiteral("list table of %1 lists").arg(kLists), table, std::max(bytes, table.size() * 2),
        [](int index) {
            return QStringLiteral("\\pard\\ls%1\\ilvl0 ").arg(index % kLists + 1) + sentence(index) +
                   QStringLiteral("\\par\r\n");
        },
        [](Sample &sample) {
            sample.listItems = sample.paragraphs;
            int lists = 0;
            for (int list = 0; list < kLists; ++list)
                lists += listsFor(sample.paragraphs / kLists + (list < sample.paragraphs % kLists ? 1 : 0));
            sample.lists = lists;
        });
}

// A damaged list table: one list defined again and again with a single level, as many
// overrides of it, and paragraphs on a level no definition has, so that every paragraph
// would look through every override and every definition.
constexpr int kRepeats = 300;

Sample repeatedOverrides(qsizetype bytes)
{
    QString table = QStringLiteral("{\\*\\listtable");
    for (int list = 1; list <= kRepeats; ++list)
        table += QStringLiteral("{\\list\\listtemplateid%1{\\listlevel\\levelnfc0}\\listid1}").arg(list);
    table += QStringLiteral("}{\\*\\listoverridetable");
    for (int list = 1; list <= kRepeats; ++list)
        table += QStringLiteral("{\\listoverride\\listid1\\listoverridecount0\\ls1}");
    table += QStringLiteral("}\r\n");
    return makeSample(
        QStringLiteral("%1 overrides of one list").arg(kRepeats), table, bytes,
        [](int index) { return QStringLiteral("\\pard\\ls1\\ilvl1 ") + sentence(index) + QStringLiteral("\\par\r\n"); },
        [](Sample &sample) {
            sample.listItems = sample.paragraphs;
            sample.lists = listsFor(sample.paragraphs);
        });
}

// One table of four columns, a row per paragraph, as a word processor writes it.
constexpr int kColumns = 4;

Sample table(qsizetype bytes)
{
    return makeSample(
        QStringLiteral("table of %1 columns").arg(kColumns), QString(), bytes,
        [](int index) {
            return QStringLiteral("\\trowd\\trgaph108\\cellx2000\\cellx4000\\cellx6000\\cellx8000\r\n"
                                  "\\pard\\intbl Row %1\\cell the quick \\b brown\\b0  fox\\cell jumps over\\cell "
                                  "the lazy dog\\cell\\row\r\n")
                .arg(index);
        },
        [](Sample &sample) {
            sample.lines = sample.paragraphs;
            // An empty paragraph before the table, one per cell, and one after it.
            sample.blocks = sample.paragraphs * kColumns + 2;
        });
}

Sample withoutLists(qsizetype bytes)
{
    return makeSample(
        QStringLiteral("without lists"), QString(), bytes,
        [](int index) { return QStringLiteral("\\pard ") + sentence(index) + QStringLiteral("\\par\r\n"); },
        [](Sample &) {});
}

// The differences between a document read and what its description was written with.
QStringList differences(const Sample &sample, const QTextDocument &document, const QStringList &lines)
{
    QStringList found;
    int listItems = 0;
    QSet<const QTextList *> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextList *list = block.textList()) {
            ++listItems;
            lists.insert(list);
        }
    }
    const auto compare = [&](const char *what, qsizetype got, qsizetype expected) {
        if (got != expected)
            found.append(QStringLiteral("%1 %2 instead of %3").arg(QLatin1String(what)).arg(got).arg(expected));
    };
    compare("blocks", document.blockCount(), sample.blocks < 0 ? sample.paragraphs : sample.blocks);
    compare("list items", listItems, sample.listItems);
    compare("lists", lists.size(), sample.lists);
    compare("plain lines", lines.size(), sample.lines < 0 ? sample.paragraphs : sample.lines);
    return found;
}

} // namespace

int RunRichTextBenchmarks(int kilobytes, int repeat, QTextStream &out)
{
    const qsizetype bytes = qsizetype(kilobytes) * 1024;
    const QList<Sample> samples = {bulleted(bytes),          nested(bytes),       manyLists(bytes),
                                   repeatedOverrides(bytes), withoutLists(bytes), table(bytes)};
    int differing = 0;
    for (const Sample &sample : samples) {
        // Each time into a new document; the one before is dropped untimed.
        std::unique_ptr<QTextDocument> document;
        const qint64 readNs = bestOf(
            repeat, [&] { document = std::make_unique<QTextDocument>(); },
            [&] { RichText::read(sample.rtf, *document); });

        // As the details panel shows a description: a read-only text box, emptied of the one it
        // showed before, read into and painted.
        QTextEdit box;
        box.setReadOnly(true);
        box.resize(600, 200);
        box.show();
        const qint64 shownNs = bestOf(repeat, [&] {
            QTextDocument *shown = box.document();
            shown->clear();
            RichText::read(sample.rtf, *shown);
            box.viewport()->repaint();
        });

        QStringList lines;
        const qint64 linesNs = bestOf(repeat, [&] { lines = RichText::plainLines(sample.rtf); });

        out << "description, " << sample.name << ": " << sample.rtf.size() / 1024 << " KB, " << sample.paragraphs
            << " paragraphs" << Qt::endl;
        out << "  read into a document: " << milliseconds(readNs) << Qt::endl;
        out << "  shown in a text box: " << milliseconds(shownNs) << Qt::endl;
        out << "  plain lines: " << milliseconds(linesNs) << Qt::endl;
        const QStringList wrong = differences(sample, *document, lines);
        if (!wrong.isEmpty()) {
            ++differing;
            out << "  DIFFERS: " << wrong.join(QStringLiteral(", ")) << Qt::endl;
        }
    }
    return differing;
}
