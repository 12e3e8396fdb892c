// The controls of the "Search Books" module: which field and which kind of search
// stay chosen when the field choice changes or loses its "Tags" entry.
#include "browse/ui/SearchControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

// Both tests drive real widgets and then compare three things: the state of the buttons, which of
// them are enabled, and the criteria built from them.
class TestSearchControls : public QObject
{
    Q_OBJECT

private slots:
    void hidingTagsKeepsTheRules_data();
    void hidingTagsKeepsTheRules();
    void choosingAFieldAppliesItsRule_data();
    void choosingAFieldAppliesItsRule();
};

void TestSearchControls::hidingTagsKeepsTheRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("blanks");
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<bool>("blanksAfter");

    // "Tags" disappears and the choice falls back to "All Fields", which finds no blanks, so the
    // kind of search has to change too.
    QTest::newRow("tags, blanks: all fields finds text") << "Tags" << true << "All Fields" << false;
    QTest::newRow("tags, text") << "Tags" << false << "All Fields" << false;
    QTest::newRow("series, blanks: kept") << "Series" << true << "Series" << true;
    QTest::newRow("rating, text: kept") << "Rating" << false << "Rating" << false;
}

void TestSearchControls::hidingTagsKeepsTheRules()
{
    QFETCH(QString, field);
    QFETCH(bool, blanks);
    QFETCH(QString, fieldAfter);
    QFETCH(bool, blanksAfter);
    QWidget parent;
    SearchControls search(&parent);
    // The field comes before the kind of search, because choosing a field may itself switch "Find
    // Blanks" off.
    search.chooseField(field);
    (blanks ? search.Find_Blanks : search.Find_Text)->setChecked(true);

    search.setTagsShown(false);

    QCOMPARE(search.Field_SearchLocation->currentText(), fieldAfter);
    QCOMPARE(search.Find_Blanks->isChecked(), blanksAfter);
    QCOMPARE(search.Find_Text->isChecked(), !blanksAfter);
    // The rows end on "All Fields", "Series" or "Rating", and of these only "All Fields" finds no
    // blanks.
    QCOMPARE(search.Find_Blanks->isEnabled(), fieldAfter != QLatin1String("All Fields"));
    QCOMPARE(search.Field_SearchText->isEnabled(), !blanksAfter);
    // Descriptions are searched with "All Fields" alone, so the box is offered only there.
    QCOMPARE(search.Field_Desc->isEnabled(), fieldAfter == QLatin1String("All Fields"));
    // The next search is the one the controls show.
    QCOMPARE(search.criteria().findBlanks, blanksAfter);
    QCOMPARE(search.criteria().field, fieldAfter);
    // Without text only a blanks search can run.
    QCOMPARE(search.Button_Search->isEnabled(), blanksAfter);
}

void TestSearchControls::choosingAFieldAppliesItsRule_data()
{
    QTest::addColumn<QString>("field");
    // Stands for two states: a field that finds blanks leaves the button enabled and chosen, the
    // others turn both off.
    QTest::addColumn<bool>("blanksAfter");

    QTest::newRow("all fields") << "All Fields" << false;
    QTest::newRow("title") << "Title" << false;
    QTest::newRow("author") << "Author" << false;
    QTest::newRow("publisher") << "Publisher" << true;
    QTest::newRow("tags") << "Tags" << true;
}

// Starting from "Series" with "Find Blanks": a field without blanks chooses "Find Text".
void TestSearchControls::choosingAFieldAppliesItsRule()
{
    QFETCH(QString, field);
    QFETCH(bool, blanksAfter);
    QWidget parent;
    SearchControls search(&parent);
    search.chooseField(QStringLiteral("Series"));
    search.Find_Blanks->setChecked(true);

    // Set on the combo box itself instead of through chooseField, so the rule has to follow from
    // the box's change signal.
    search.Field_SearchLocation->setCurrentText(field);

    QCOMPARE(search.Find_Blanks->isChecked(), blanksAfter);
    QCOMPARE(search.Find_Blanks->isEnabled(), blanksAfter);
    QCOMPARE(search.criteria().findBlanks, blanksAfter);
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestSearchControls)
#include "test_search_controls.moc"
