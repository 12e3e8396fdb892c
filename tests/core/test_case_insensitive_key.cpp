// Keys made once order texts exactly as QString::compare without regard to case does,
// for characters whose folding is special, outside the Basic Multilingual Plane and for
// codes that are not valid UTF-16.
#include "core/CaseInsensitiveKey.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

int keySign(const QString &a, const QString &b)
{
    const std::u32string x = CaseInsensitiveKey(a);
    const std::u32string y = CaseInsensitiveKey(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

// Texts of up to four pieces drawn from pieces that fold in every way there is.
QList<QString> drawnTexts(int count)
{
    const QList<QString> pieces = {
        QStringLiteral("a"),    QStringLiteral("A"), QStringLiteral("b"),    QStringLiteral("Z"),
        QStringLiteral("ß"),    QStringLiteral("ẞ"), QStringLiteral("ss"),   QStringLiteral("İ"),
        QStringLiteral("i"),    QStringLiteral("ı"), QStringLiteral("Σ"),    QStringLiteral("σ"),
        QStringLiteral("ς"),    QStringLiteral("é"), QStringLiteral("É"),    QStringLiteral("ﬁ"),
        QStringLiteral("𐐀"), // Deseret capital, which folds outside the plane
        QStringLiteral("𐐨"),    QStringLiteral("😀"), QString(QChar(0xD801)), QString(QChar(0xDC00)),
        QString(QChar(0xFFFF)), QStringLiteral(" "), QStringLiteral("0")};
    QRandomGenerator random(1217);
    QList<QString> texts = {QString()};
    while (texts.size() < count) {
        QString text;
        const int length = random.bounded(5);
        for (int i = 0; i < length; ++i)
            text += pieces[random.bounded(int(pieces.size()))];
        texts.append(text);
    }
    return texts;
}

} // namespace

class TestCaseInsensitiveKey : public QObject
{
    Q_OBJECT

private slots:
    void keysCompareAsTheTextsDo()
    {
        const QList<QString> texts = drawnTexts(600);
        int wrong = 0;
        for (const QString &a : texts) {
            for (const QString &b : texts) {
                if (keySign(a, b) != sign(QString::compare(a, b, Qt::CaseInsensitive)) && ++wrong < 5)
                    qWarning() << "ordered otherwise:" << a << b;
            }
        }
        QCOMPARE(wrong, 0);
    }

    void sortingByKeysKeepsTheOrder()
    {
        QList<QString> byCompare = drawnTexts(3000);
        QList<QString> byKeys = byCompare;
        std::stable_sort(byCompare.begin(), byCompare.end(), [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        std::stable_sort(byKeys.begin(), byKeys.end(),
                         [](const QString &a, const QString &b) { return keySign(a, b) < 0; });
        QCOMPARE(byKeys, byCompare);
        const QList<QString> texts = drawnTexts(3000);
        QList<QString> byOrder;
        for (const int index : CaseInsensitiveOrder(int(texts.size()), [&](int i) { return texts[i]; }))
            byOrder.append(texts[index]);
        QCOMPARE(byOrder, byCompare);
    }
};

QTEST_APPLESS_MAIN(TestCaseInsensitiveKey)
#include "test_case_insensitive_key.moc"
