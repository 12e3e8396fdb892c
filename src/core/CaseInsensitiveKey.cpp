#include "core/CaseInsensitiveKey.h"

#include <algorithm>

std::u32string CaseInsensitiveKey(QStringView text)
{
    std::u32string key;
    key.reserve(size_t(text.size()));
    char16_t previous = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        char32_t character = code;
        if (QChar::isLowSurrogate(code) && QChar::isHighSurrogate(previous))
            character = QChar::surrogateToUcs4(previous, code);
        previous = code;
        key.push_back(QChar::toCaseFolded(character));
    }
    return key;
}

std::vector<int> CaseInsensitiveOrder(int count, const std::function<QString(int index)> &textOf)
{
    // The first three values of each key packed into one number (each one more than the
    // value, none as 0, so that a shorter key sorts first), so that most comparisons
    // touch neither the keys nor the texts.
    struct Item
    {
        quint64 prefix;
        int index;
    };
    constexpr int kPacked = 3;
    constexpr int kBits = 21; // values go up to U+10FFFF
    std::vector<std::u32string> keys(size_t(std::max(count, 0)));
    std::vector<Item> items(keys.size());
    for (int i = 0; i < count; ++i) {
        std::u32string &key = keys[size_t(i)];
        key = CaseInsensitiveKey(textOf(i));
        quint64 prefix = 0;
        for (size_t k = 0; k < kPacked; ++k)
            prefix = (prefix << kBits) | (k < key.size() ? quint64(key[k]) + 1 : 0);
        items[size_t(i)] = {prefix, i};
    }
    std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return keys[size_t(a.index)] < keys[size_t(b.index)];
    });
    std::vector<int> order(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].index;
    return order;
}
