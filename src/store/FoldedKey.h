#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <QVarLengthArray>

// A text lowered as CatalogTable::Fold lowers it, as UTF-8: the key under which
// indexes that ignore case keep a value. Texts are lowered one character at a time
// straight into a buffer on the stack, so a lookup by name allocates nothing; the few
// texts whose lowering is not one character for one (a capital I with a dot, a
// character that is not valid UTF-16 or UTF-8, a leading byte order mark) go through
// QString as before, so the keys are the same either way.
class FoldedKey
{
public:
    explicit FoldedKey(QStringView text);
    explicit FoldedKey(QByteArrayView utf8);
    FoldedKey(const FoldedKey &) = delete;
    FoldedKey &operator=(const FoldedKey &) = delete;

    QByteArrayView view() const { return m_view; }

private:
    bool lowerUtf16(QStringView text);
    bool lowerUtf8(QByteArrayView utf8);
    void appendLowered(char32_t codePoint);
    void keep(const QByteArray &bytes);

    QVarLengthArray<char, 256> m_bytes;
    // Either the given text itself, when lowering leaves it as it is, or m_bytes.
    QByteArrayView m_view;
};
