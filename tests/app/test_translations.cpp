// The window's texts for translators: the build gathers them into the English .ts file, each
// under its context, and a translation installed at start replaces what the window shows
// while the names kept in settings and object names stay English.
#include "app/Translations.h"
#include "app/ui/TmainForm.h"
#include "support/MainWindowFixture.h"
#include "support/NamedChild.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using Message = QPair<QString, QString>; // context, source text

// Every message of a .ts file.
QSet<Message> messagesOf(const QString &path)
{
    QSet<Message> messages;
    QFile file(path);
    // An unreadable file gives an empty set and no error. englishSourceHoldsTheWindowTexts checks
    // for that first, so a missing file is reported by its path and not as a missing text.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    // readNextStartElement() also returns false at a closing tag, for instance at the end of a
    // message, so false alone does not end the loop. atEnd() does, and it is true after a parse
    // error too.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // The name comes before the messages of its context, so the last one read belongs to the
        // sources that follow. TS, context and message are entered by doing nothing; other
        // elements, such as translation, are skipped with their contents.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            messages.insert({context, xml.readElementText()});
        else if (xml.name() != QLatin1String("TS") && xml.name() != QLatin1String("context") &&
                 xml.name() != QLatin1String("message"))
            xml.skipCurrentElement();
    }
    return messages;
}

// Three messages in three contexts are translated. "View as Table" is left out on purpose of the
// last check in translationReplacesTheShownTexts. The text starts right after the opening bracket
// because an XML declaration must be the first thing in a file.
const QString kPseudoTs = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo">
<context><name>Module</name>
  <message><source>Browse Books</source><translation>Foliumi librojn</translation></message>
</context>
<context><name>StatusPanel</name>
  <message><source>View as Thumbnails</source><translation>Vidi bildetojn</translation></message>
</context>
<context><name>BookListColumns</name>
  <message><source>Book Name</source><translation>Titolo</translation></message>
</context>
</TS>
)");

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void englishSourceHoldsTheWindowTexts_data();
    void englishSourceHoldsTheWindowTexts();
    void englishSourceHoldsNoObjectNames();
    void translationReplacesTheShownTexts();
};

void TestTranslations::englishSourceHoldsTheWindowTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    // The source text is an argument of the row's name and not part of its format, so the "%n" in
    // "%n Books In View" is printed as it stands.
    const auto row = [](const char *context, const char *source) {
        QTest::addRow("%s: %s", context, source) << QString::fromLatin1(context) << QString::fromLatin1(source);
    };
    row("Module", "Browse Books");
    row("Module", "Wish List");
    row("Module", "Database Editor");
    row("StatusPanel", "View as Thumbnails");
    row("BooksModule", "Are you sure you wish to delete the selected book?");
    row("TaboutForm", "Program Information");
    row("OptionsPage", "Perform Automatic Daily Backup");
    row("BookListColumns", "Book Name");
    row("BookListModel", "%n Books In View");
    row("DatabaseEditorPage", "Book Database");
    row("TimportExportForm", "Data Management Wizard");
    // The two leading spaces belong to the source text. Messages are matched character by
    // character, so a text without them would be a different message; the same goes for the
    // trailing space of "Cannot open file ".
    row("WishList", "  Pending Books");
    row("BackupManager", "Manage Backup Files");
    row("TableFile", "Cannot open file ");
}

void TestTranslations::englishSourceHoldsTheWindowTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    const QSet<Message> messages = messagesOf(QStringLiteral(SHELVANA_GENERATED_TS));
    QVERIFY2(!messages.isEmpty(), SHELVANA_GENERATED_TS);
    // Context and source must match as a pair: the right text under another context does not
    // count.
    QVERIFY(messages.contains({context, source}));
}

// Object names (Button_Search) and settings keys name things for the code; a translator
// must never see them.
void TestTranslations::englishSourceHoldsNoObjectNames()
{
    // Letters, an underscore, then letters, digits or underscores, from start to end.
    // Button_Search matches; "Book Name" does not, because a space fits neither part.
    const QRegularExpression objectName(QStringLiteral("^[A-Za-z]+_[A-Za-z0-9_]+$"));
    for (const Message &message : messagesOf(QStringLiteral(SHELVANA_GENERATED_TS)))
        QVERIFY2(!objectName.match(message.second).hasMatch(), qPrintable(message.first + u' ' + message.second));
}

void TestTranslations::translationReplacesTheShownTexts()
{
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("translations")));
    const QString ts = program.filePath(QStringLiteral("translations/shelvana_eo.ts"));
    QFile file(ts);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kPseudoTs.toUtf8());
    // Closing writes out what is still buffered, so that lrelease, a separate process, reads the
    // whole file. It puts shelvana_eo.qm beside the .ts file.
    file.close();
    QCOMPARE(QProcess::execute(QStringLiteral(SHELVANA_LRELEASE), {QStringLiteral("-silent"), ts}), 0);

    // No file for the language: the texts of the code are shown.
    QCOMPARE(InstallTranslations(program.path(), QLocale(QLocale::German)), QString());
    // The installed file's path is returned in canonical form, so the expected path is made
    // canonical too; a temporary folder may be reached through a link.
    QCOMPARE(InstallTranslations(program.path(), QLocale(QLocale::Esperanto)),
             QFileInfo(program.filePath(QStringLiteral("translations/shelvana_eo.qm"))).canonicalFilePath());

    // The window is built after the translation is installed, so its texts are looked up with the
    // translator in place.
    MainWindowFixture app(CatalogueBuilder().book("101", {{BookCol::Title, "Tide"}}));
    TmainForm &form = app.show();
    // Widgets are found by their English object names although the window shows Esperanto.
    auto *browse = child<QToolButton>(&form, "NavBarButton_BrowseBooks");
    QVERIFY(browse);
    QCOMPARE(browse->text(), QStringLiteral("Foliumi librojn"));
    QCOMPARE(child<QToolButton>(&form, "Button_ViewThumbnails")->toolTip(), QStringLiteral("Vidi bildetojn"));
    auto *report = child<QTableView>(&form, "Thumbnails_Report");
    QVERIFY(report);
    QCOMPARE(report->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Titolo"));
    // What the file has no translation for stays as it is.
    QCOMPARE(child<QToolButton>(&form, "Button_ViewReport")->toolTip(), QStringLiteral("View as Table"));
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
