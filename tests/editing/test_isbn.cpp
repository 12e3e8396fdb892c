// ISBN checks, the change reaction of ISBN fields and the ISBN entry field.
#include "editing/IsbnCheck.h"
#include "editing/IsbnReaction.h"
#include "editing/ui/IsbnField.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

// Test columns are stored in QVariants, so the mark must be known to the meta-type system before
// the reaction rows use it as a column type. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(IsbnMark)

class TestIsbn : public QObject
{
    Q_OBJECT

private slots:
    void stripCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("character");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dashes") << "0-306-40615-2" << QChar(u'-') << "0306406152";
        QTest::newRow("none present") << "0306406152" << QChar(u'-') << "0306406152";
        QTest::newRow("only that character") << "---" << QChar(u'-') << "";
        QTest::newRow("spaces") << "978 0 306" << QChar(u' ') << "9780306";
        // The comparison is exact: the capital goes and both small letters stay.
        QTest::newRow("case matters") << "xXx" << QChar(u'X') << "xx";
        QTest::newRow("empty") << "" << QChar(u'-') << "";
    }
    void stripCharacter()
    {
        QFETCH(QString, text);
        QFETCH(QChar, character);
        QFETCH(QString, expected);
        QCOMPARE(StripCharacter(text, character), expected);
    }

    // The weighted sum, with weights 10 down to 2 and the check character added as it is, must be
    // divisible by 11. For 0306406152 that is 27 + 42 + 24 + 24 + 3 + 10 + 2 = 132 = 12 x 11.
    void isbn10_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << "0306406152" << true;
        QTest::newRow("wrong check digit") << "0306406153" << false;
        // X in last place counts as 10: 72 + 28 + 24 + 10 + 36 + 15 + 14 + 10 = 209 = 19 x 11.
        QTest::newRow("X check character") << "080442957X" << true;
        QTest::newRow("X in the body, skipped") << "08044295X7" << false;
        // The checker itself wants a capital X. ReactToIsbnText turns the letter to upper case
        // first, which is why the same text is valid in the reaction rows.
        QTest::newRow("lower-case x") << "080442957x" << false;
        QTest::newRow("other check character") << "030640615A" << false;
        // Weights 10..3 fall on the eight digits after the skipped "A":
        // 3*9 + 6*7 + 4*6 + 6*4 + 1*3 + check 1 = 121.
        QTest::newRow("non-digit in body skipped, weight kept") << "A030640611" << true;
        // With the weight kept, 3 gets 10 and the sum is 155 + 2 = 157, which leaves 3 on division
        // by 11. Had the letter used up a weight, the sum would be 132 and the text would pass, so
        // this row pins the skipping rule.
        QTest::newRow("non-digit in body, weight not lowered") << "A306406152" << false;
        QTest::newRow("space in body skipped") << "0 30640611" << true;
        QTest::newRow("nine characters") << "030640615" << false;
        QTest::newRow("eleven characters") << "03064061520" << false;
        // A sum of 0 is divisible by 11, so there is no special refusal of an all-zero number.
        QTest::newRow("all zeros") << "0000000000" << true;
        QTest::newRow("empty") << "" << false;
    }
    void isbn10()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidIsbn10(text), valid);
    }

    // Digits are weighted 1, 3, 1, 3 and so on, and the sum must be divisible by 10. For
    // 9780306406157 it is 9 + 21 + 8 + 0 + 3 + 0 + 6 + 12 + 0 + 18 + 1 + 15 + 7 = 100.
    void isbn13_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << "9780306406157" << true;
        QTest::newRow("wrong check digit") << "9780306406158" << false;
        // Read as 0, the check place leaves the sum at 93, so the text fails by arithmetic and not
        // because of the letter.
        QTest::newRow("X check read as 0") << "978030640615X" << false;
        QTest::newRow("first X read as 0") << "978X306406157" << true;
        // Without the leading 9 the first twelve places give 84, and the check digit 6 brings the
        // sum to 90.
        QTest::newRow("X at the front read as 0") << "X780306406156" << true;
        QTest::newRow("X before the check digit") << "97803064061X2" << true;
        // The two X stand where the valid number has zeros, so reading both as 0 would give 100
        // and pass. The row fails because just the first X is accepted.
        QTest::newRow("second X is no digit") << "978X3X6406157" << false;
        QTest::newRow("letter") << "978030640615A" << false;
        // Thirteen characters long with the dash, so it is the dash and not the length that makes
        // it invalid.
        QTest::newRow("dash") << "978-030640615" << false;
        QTest::newRow("twelve characters") << "978030640615" << false;
        QTest::newRow("fourteen characters") << "97803064061570" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isbn13()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidIsbn13(text), valid);
    }

    // Each row gives the text as typed and everything the reaction derives from it. The checks run
    // on the cleaned text, after dashes are removed and letters are made upper case.
    void reaction_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<IsbnMark>("mark");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("hint");
        const QString ok = QStringLiteral("ISBN is Valid");
        const QString bad = QStringLiteral("ISBN is Invalid");
        QTest::newRow("dashes removed") << "0-306-40615-2"
                                        << "0306406152" << true << IsbnMark::Valid << false << ok;
        QTest::newRow("wrong ISBN-10") << "0306406153"
                                       << "0306406153" << false << IsbnMark::Invalid << true << bad;
        QTest::newRow("lower-case x") << "080442957x"
                                      << "080442957X" << true << IsbnMark::Valid << false << ok;
        QTest::newRow("X inside") << "08044295X7"
                                  << "08044295X7" << false << IsbnMark::Invalid << true << bad;
        QTest::newRow("ISBN-13") << "978-0-306-40615-7"
                                 << "9780306406157" << true << IsbnMark::Valid << false << ok;
        QTest::newRow("wrong ISBN-13") << "9780306406158"
                                       << "9780306406158" << false << IsbnMark::Invalid << true << bad;
        QTest::newRow("X check of ISBN-13") << "978030640615X"
                                            << "978030640615X" << false << IsbnMark::Invalid << true << bad;
        QTest::newRow("twelve characters") << "978030640615"
                                           << "978030640615" << false << IsbnMark::Invalid << true << bad;
        // Dashes are the separators removed; the space stays, which leaves 11 characters, a length
        // that fits neither kind of ISBN.
        QTest::newRow("spaces stay") << "0 306406152"
                                     << "0 306406152" << false << IsbnMark::Invalid << true << bad;
        // Empty text is not valid and gets the invalid mark, but without red or a hint, so an
        // untouched field does not look like a mistake. Text that is empty after its dashes are
        // removed is treated the same way.
        QTest::newRow("empty") << ""
                               << "" << false << IsbnMark::Invalid << false << "";
        QTest::newRow("only dashes") << "--"
                                     << "" << false << IsbnMark::Invalid << false << "";
    }
    void reaction()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(IsbnMark, mark);
        QFETCH(bool, red);
        QFETCH(QString, hint);
        const IsbnReaction reaction = ReactToIsbnText(typed);
        QCOMPARE(reaction.text, text);
        // Called without a caret position, the reaction puts the caret at the end of the cleaned
        // text.
        QCOMPARE(reaction.caret, int(text.size()));
        QCOMPARE(reaction.valid, valid);
        QCOMPARE(reaction.mark, mark);
        QCOMPARE(reaction.redText, red);
        QCOMPARE(reaction.hint, hint);
        // The caller passes its normal colour and gets it back unless the text is to be red, so
        // the reaction holds no theme colour of its own.
        QCOMPARE(reaction.textColour(Qt::black), red ? QColor(Qt::red) : QColor(Qt::black));
    }

    void reactionKeepsTheCaretAmongRemainingCharacters()
    {
        // "03-0" with the caret after the dash: one character before it is removed.
        QCOMPARE(ReactToIsbnText(QStringLiteral("03-0"), 3).caret, 2);
        // No dash lies before position 1, so the caret does not move.
        QCOMPARE(ReactToIsbnText(QStringLiteral("03-0"), 1).caret, 1);
        // All three dashes lie before position 5, and 5 - 3 = 2.
        QCOMPARE(ReactToIsbnText(QStringLiteral("-0-3-"), 5).caret, 2);
        // A position of -1 means the end: "030" has three characters.
        QCOMPARE(ReactToIsbnText(QStringLiteral("03-0"), -1).caret, 3);
    }

    void fieldReactsToTypingAndToTheProgram()
    {
        IsbnField field;
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        // Read before anything is typed, so later checks can tell that the field returns to its
        // own palette colour and not to a fixed black.
        const QColor normal = field.palette().color(QPalette::Text);
        // The marks are found by object name among the field's children, so renaming an action or
        // giving it another parent breaks these lookups.
        QAction *validMark = field.findChild<QAction *>(QStringLiteral("Image_Valid"));
        QAction *invalidMark = field.findChild<QAction *>(QStringLiteral("Image_Invalid"));
        QVERIFY(validMark && invalidMark);
        QCOMPARE(field.objectName(), QStringLiteral("Field_ISBN"));
        QCOMPARE(validMark->toolTip(), QStringLiteral("ISBN is Valid"));
        QCOMPARE(invalidMark->toolTip(), QStringLiteral("ISBN is Invalid"));

        // Empty at first: the invalid mark without red text or hint.
        QVERIFY(!validMark->isVisible());
        QVERIFY(invalidMark->isVisible());
        QCOMPARE(field.toolTip(), QString());

        QSignalSpy checked(&field, &IsbnField::isbnChecked);
        // Each dash is removed the moment it is typed, so the field reacts while the number is
        // still incomplete. The checks below look at the last signal, which belongs to the
        // finished number.
        QTest::keyClicks(&field, QStringLiteral("0-306-40615-2"));
        QCOMPARE(field.text(), QStringLiteral("0306406152"));
        QCOMPARE(field.cursorPosition(), 10);
        QVERIFY(field.isValidIsbn());
        QVERIFY(validMark->isVisible());
        QVERIFY(!invalidMark->isVisible());
        QCOMPARE(field.toolTip(), QStringLiteral("ISBN is Valid"));
        QCOMPARE(field.palette().color(QPalette::Text), normal);
        QCOMPARE(checked.last().at(0).toString(), QStringLiteral("0306406152"));
        QCOMPARE(checked.last().at(1).toBool(), true);

        // A digit typed in the middle stays there, and the caret behind it.
        field.setCursorPosition(3);
        QTest::keyClicks(&field, QStringLiteral("-9"));
        // The caret stood after "030". The dash vanishes and leaves it at 3, then the 9 goes in
        // and moves it to 4. With 11 characters the text is no longer an ISBN.
        QCOMPARE(field.text(), QStringLiteral("03096406152"));
        QCOMPARE(field.cursorPosition(), 4);
        QVERIFY(!field.isValidIsbn());
        QVERIFY(invalidMark->isVisible());
        QCOMPARE(field.palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(field.toolTip(), QStringLiteral("ISBN is Invalid"));

        // Typing stops at 13 characters and letters turn to upper case.
        field.clear();
        QTest::keyClicks(&field, QStringLiteral("978030640615x7"));
        // The x is the thirteenth character and becomes a capital; the 7 finds the field full and
        // is refused.
        QCOMPARE(field.text(), QStringLiteral("978030640615X"));

        // Text set by the program: dashes removed even beyond 13 characters typed.
        field.setText(QStringLiteral("978-0-306-40615-7"));
        // The text set has 17 characters. A plain QLineEdit limit of 13 would cut it to
        // "978-0-306-406" before the dashes were gone, so the length limit must not act ahead of
        // the cleaning.
        QCOMPARE(field.text(), QStringLiteral("9780306406157"));
        QVERIFY(field.isValidIsbn());
        QCOMPARE(field.palette().color(QPalette::Text), normal);
        field.setText(QStringLiteral("080442957x"));
        QCOMPARE(field.text(), QStringLiteral("080442957X"));
        QVERIFY(validMark->isVisible());

        // Cleared: the invalid mark, normal colour, no hint.
        field.clear();
        QVERIFY(!validMark->isVisible());
        QVERIFY(invalidMark->isVisible());
        QCOMPARE(field.palette().color(QPalette::Text), normal);
        QCOMPARE(field.toolTip(), QString());
        // Clearing also sends the signal, so a listener learns that the number is no longer valid.
        QCOMPARE(checked.last().at(1).toBool(), false);

        // A field that keeps its own tooltip still shows the marks.
        field.setHintShown(false);
        // The hint is switched off first; otherwise the invalid number set next would replace this
        // tooltip with "ISBN is Invalid".
        field.setToolTip(QStringLiteral("Type an ISBN"));
        field.setText(QStringLiteral("0306406153"));
        QCOMPARE(field.toolTip(), QStringLiteral("Type an ISBN"));
        QVERIFY(invalidMark->isVisible());
        QCOMPARE(field.palette().color(QPalette::Text), QColor(Qt::red));
    }
};

// The field is a widget and is shown, so the tests need the application object that QTEST_MAIN
// creates.
QTEST_MAIN(TestIsbn)
#include "test_isbn.moc"
