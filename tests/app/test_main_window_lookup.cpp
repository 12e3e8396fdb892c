// The main window's entry to the online lookup follows "Enable Downloading From Web
// Services".
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

// Runs one test per data row: the row's settings are written to disk, the window is started, and
// the button and the menu entry must both be shown or both be hidden. The settings file has to
// exist before the window is shown.
class TestMainWindowLookup : public QObject
{
    Q_OBJECT

private slots:
    void entryFollowsTheOption_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("shown");
        QTest::newRow("default") << QByteArray() << true;
        QTest::newRow("off") << QByteArray("[Amazon]\r\nEnable Amazon=0\r\n") << false;
    }

    void entryFollowsTheOption()
    {
        QFETCH(QByteArray, settings);
        MainWindowFixture fixture;
        // The default row writes no file at all, so it checks the window without stored settings.
        if (!settings.isEmpty())
            fixture.dir.write(QStringLiteral("settings/settings.ini"), settings);
        TmainForm &form = fixture.show();
        auto *button = form.findChild<QPushButton *>(QStringLiteral("Button_AddFromAmazon"));
        QVERIFY(button);
        QCOMPARE(button->text().trimmed(), QStringLiteral("Add Book From Amazon"));
        QFETCH(bool, shown);
        // isHidden() tells only whether the button itself was hidden; isVisible() would also be
        // false when a parent is not showing.
        QCOMPARE(!button->isHidden(), shown);
        auto *action = form.findChild<QAction *>(QStringLiteral("Menu_Add_Amazon"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("A&dd Book From Amazon..."));
        QCOMPARE(action->isVisible(), shown);
    }
};

QTEST_MAIN(TestMainWindowLookup)
#include "test_main_window_lookup.moc"
